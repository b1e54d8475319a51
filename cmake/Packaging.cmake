# The Debian package: `cpack -G DEB` in a build folder makes xkm-cps_<version>_<arch>.deb, which
# installs under /usr the programs (commands in /usr/bin), their language files and guides, the
# desktop entry with its icon and AppStream metainfo, and the cable rule for udev.

# The programs' own folder, where each finds its language files and guides beside itself; the
# commands in bin link to it. Not the architecture's library folder: it holds programs.
set(XKM_PROGRAM_DIR lib/xkm-cps)

# The reverse-DNS name of the program: the desktop entry and the metainfo are installed under it.
set(XKM_APP_ID io.github.xkmcps.xkm_cps)

set(CPACK_PACKAGE_NAME xkm-cps)
set(CPACK_PACKAGE_VENDOR "xkm-cps developers")
set(CPACK_PACKAGE_CONTACT "xkm-cps developers <xkmcps@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming tool for XKM hand-held radios")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads the memory of an XKM-U800 or XKM-V800 hand-held radio over a serial programming
cable, edits its channels, function settings and two-line message, keeps them in data files
and writes them into radio after radio. xkm-cli exports and imports the data files as JSON and
CSV for scripts and spreadsheets.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt and C++ libraries come from the programs' links; what they load by name is declared
# here: the Chinese texts (the default language) need a CJK font. The X11 platform plugin
# comes with libqt6gui6, and the SVG icon plugins with libqt6svg6, both linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei")
# A Chinese face whose report text copies out of a PDF as the characters printed (Noto maps
# some back to radicals); Qt's own dialog texts in Chinese; the guide opened in the desktop's
# browser; a native window on Wayland desktops. wmctrl brings an open guide to the front.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-droid-fallback, qt6-translations-l10n, xdg-utils, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wmctrl")

include(CPack)
