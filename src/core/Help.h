#pragma once

#include <QString>

// Help: the guide of the current language beside the program, <HelpPrefix>_<LanguageName>
// with the extension .chm, or .html where there is no compiled one (no Linux desktop has a
// viewer for compiled help). Its viewer's window carries the title <HelpPrefix>_Help.

// The guide to open; empty when neither file is there.
QString HelpFilePath();
QString HelpWindowTitle();

// Brings an open guide into view, or else opens the guide; a missing guide opens nothing and
// says nothing.
void ShowHelp();
