/*
 * Checks the model and band registry, the settings that choosing a model and band fills in, range
 * validation of function settings records, the function settings dialog boxes and the tone tables.
 * Tests that touch App() build an AppFixture first, so the globals start fresh. The lookups show
 * that matching is exact in case and spacing. validateRanges runs once per row of
 * validateRanges_data.
 */
#include <QtTest>

#include "Fixtures.h"
#include "codeplug/FunctionBoxes.h"
#include "codeplug/ToneTables.h"
#include "core/Globals.h"

// The model and band registry, the settings records and the tone tables.
class TestRegistry : public QObject {
    Q_OBJECT

  private slots:
    void lookups() {
        AppFixture app;
        const TMacList& models = App().MacList;
        QCOMPARE(models.FindByCode(QStringLiteral("7461"))->Name(), QStringLiteral("XKM-U800"));
        // A trailing space makes the lookup fail, because code matching is exact.
        QCOMPARE(models.FindByCode(QStringLiteral("7461 ")), nullptr);
        // Name lookup is case-sensitive.
        QCOMPARE(models.FindByName(QStringLiteral("xkm-u800")), nullptr);
        // With two models, index 2 is past the end and gives null.
        QCOMPARE(models.ModelAt(2), nullptr);
        // ListNames replaces the list rather than appending to it, so "stale" is gone afterwards.
        QStringList names{QStringLiteral("stale")};
        models.ListNames(names);
        QCOMPARE(names, QStringList({"XKM-U800", "XKM-V800"}));

        const TFrqList& bands = App().FrqList;
        QCOMPARE(bands.BandIndexOf(QStringLiteral("450 - 470MHz")), uint8_t(244));
        // The same band spelled without spaces is not the listed text, and it maps to another
        // index than the listed one.
        QCOMPARE(bands.BandIndexOf(QStringLiteral("450-470MHz")), uint8_t(253));
        QCOMPARE(bands.BandTextOf(240), QStringLiteral("150 - 174MHz"));
        // Band texts keep their space padding.
        QCOMPARE(bands.BandTextOf(0), QStringLiteral(" 27 -  72MHz"));
    }

    void everyModelBandIsListed() {
        AppFixture app;
        for (int i = 0; i < App().MacList.Count(); ++i) {
            const TMacType& model = *App().MacList.ModelAt(i);
            QVERIFY(model.Bands().contains(model.DefaultBand()));
            for (const QString& band : model.Bands()) {
                QVERIFY2(App().FrqList.Contains(band), qPrintable(band));
            }
            // Each model has 62 records of 16, which is 992.
            QCOMPARE(model.FileRecordCount() * 16, 992);
        }
    }

    void setCurrentModel() {
        AppFixture app;
        // Choosing XKM-V800 and then the 150–174 band fills in 16 channels, a model range of 67 to
        // 300, that band's limits and the code 7462.
        SetCurrentModel(*App().MacList.FindByName(QStringLiteral("XKM-V800")));
        SetBandText(QStringLiteral("150 - 174MHz"));
        const TALL& all = App().all;
        QCOMPARE(all.ChannelCount, 16);
        QCOMPARE(all.ModelMin, 67.0);
        QCOMPARE(all.ModelMax, 300.0);
        QCOMPARE(all.BandLow, 150.0);
        QCOMPARE(all.BandHigh, 174.0);
        QCOMPARE(all.ModelCode, QStringLiteral("7462"));
    }

    // Each row stores a value, validates it and expects a result. Squelch outside its range
    // becomes 5 in both directions, and 9 is kept. SideKey keeps 5 but turns 6 into 0. Switch
    // fields keep only bit 0, so 3 becomes 1 and 2 becomes 0.
    void validateRanges_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("validated");
        QTest::newRow("squelch above") << "Squelch" << 12 << 5;
        QTest::newRow("squelch below") << "Squelch" << -1 << 5;
        QTest::newRow("squelch kept") << "Squelch" << 9 << 9;
        QTest::newRow("side key 5 passes") << "SideKey" << 5 << 5;
        QTest::newRow("side key 6") << "SideKey" << 6 << 0;
        QTest::newRow("time-out 11") << "TxTimeout" << 11 << 6;
        QTest::newRow("vox level 5") << "VoxLevel" << 5 << 4;
        QTest::newRow("switch keeps bit 0") << "RxAlarm" << 3 << 1;
        QTest::newRow("switch 2") << "FmRadio" << 2 << 0;
    }
    void validateRanges() {
        QFETCH(QString, field);
        QFETCH(int, stored);
        QFETCH(int, validated);
        TFun fun;
        // Finds the member pointer by name in kFunFields; a row naming no field there would leave
        // end(), so rows must use the table's names.
        const auto entry =
            std::find_if(kFunFields.begin(), kFunFields.end(),
                         [&](const TFunField& f) { return field == QLatin1String(f.name); });
        fun.*entry->member = stored;
        fun.ValidateRanges();
        QCOMPARE(fun.*entry->member, validated);
    }

    // Whatever a record holds, each box of the function settings dialog shows a value of the
    // field's domain, and gives that value back while the person leaves it.
    void functionBoxesKeepTheDomain() {
        for (const FunBox& box : FunBoxes()) {
            QStringList items;
            for (const char* item : box.items) {
                items << QString::fromUtf8(item);
            }
            // Stored values from -1 to 12 fall below, inside and above each field's domain.
            for (int stored = -1; stored <= 12; ++stored) {
                TFun fun;
                fun.*box.field = stored;
                // The value the dialog shows must equal what ValidateRanges makes of the same
                // record.
                const int value = FunForDialog(fun).*box.field;
                TFun validated = fun;
                validated.ValidateRanges();
                QCOMPARE(value, validated.*box.field);
                const FunBoxShown shown = ShowFunValue(items, value);
                // Reading back an unchanged selection gives the same value.
                QCOMPARE(FunValueOf(int(items.size()), shown.selected, value), value);
                // A value past the item list is shown as its number.
                QCOMPARE(shown.items.value(shown.selected),
                         value < items.size() ? items[value] : QString::number(value));
            }
        }
    }

    void defaults() {
        AppFixture app;
        App().TestFre.RxFreq[6] = QStringLiteral("450.00000");
        App().Fun.Squelch = 9;
        App().EnMsg.LineA = "HELLO";
        ResetSettings();
        QCOMPARE(App().Fun.Squelch, 5);
        QCOMPARE(App().Fun.TxTimeout, 6);
        QCOMPARE(App().Fun.VoxLevel, 4);
        QCOMPARE(App().Fun.SideKey, 1);
        QVERIFY(App().EnMsg.LineA.isEmpty());
        // ResetSettings restores function settings and messages but leaves the test frequency
        // table alone.
        QCOMPARE(App().TestFre.RxFreq[6], QStringLiteral("450.00000"));  // not part of the reset
        QCOMPARE(App().TestFre.TxFreq[0], QStringLiteral("460.10000"));
    }

    void toneTables() {
        const QStringList& list = DropDownToneList();
        QCOMPARE(list.size(), 206);
        QCOMPARE(list[0], QStringLiteral("无"));
        QCOMPARE(list[1], QStringLiteral("67.0"));
        QCOMPARE(list[39], QStringLiteral("250.3"));
        QCOMPARE(list[74], QStringLiteral("D245N"));
        QCOMPARE(list[157], QStringLiteral("D245I"));
        QCOMPARE(list[86], QStringLiteral("D351N"));
        QCOMPARE(list[169], QStringLiteral("D351I"));
        QCOMPARE(list[205], QStringLiteral("D754I"));
        QVERIFY(!list.contains(QStringLiteral("D525N")));
        QVERIFY(!list.contains(QStringLiteral("206.5")));

        const QStringList& picker = PickerCodeTable();
        // 133 slots hold analog entries from 0 to 41 and digital entries from 45 onward. Slots 42
        // to 44 and 130 to 132 are empty. Slot 45+63 holds the 64th digital entry.
        QCOMPARE(picker.size(), 133);
        QCOMPARE(picker[0], QStringLiteral("01-67.0-XZ"));
        QCOMPARE(picker[9], QStringLiteral("0A-91.5-ZZ"));
        QCOMPARE(picker[41], QStringLiteral("2A-254.1-0Z"));
        QVERIFY(picker[42].isEmpty() && picker[44].isEmpty());
        QCOMPARE(picker[45], QStringLiteral("1-D023"));
        QCOMPARE(picker[45 + 63], QStringLiteral("64-D525"));
        QCOMPARE(picker[129], QStringLiteral("85-D754"));
        QVERIFY(picker[130].isEmpty() && picker[132].isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
