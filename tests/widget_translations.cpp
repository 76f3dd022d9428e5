// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"
#include "platform/qt_runtime.h"
#include "runtime/text.h"
#include "support/board.h"
#include "support/fake_runtime.h"
#include "support/window_fixture.h"
#include "title/tavinit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <memory>

// The game in each language it comes in, as built into the program: every
// text in its control with the layout's own fonts, the access keys, and the
// numbers as the language writes them.
class TranslationsTest : public QObject {
    Q_OBJECT

    // How wide a text is in its control, and how wide it may be there.
    struct Room {
        QString what;
        QString text;
        int needed;
        int room;
        const char* unit = "px";
    };

    std::unique_ptr<QTranslator> catalogue_;

    // Every language the program comes in, as po/LINGUAS lists them.
    static QStringList Languages()
    {
        return QString::fromLatin1(TAVRIN_LANGUAGES).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    void speak(const QString& language)
    {
        catalogue_ = std::make_unique<QTranslator>();
        QVERIFY2(catalogue_->load(QStringLiteral(":/i18n/tavrin_%1.qm").arg(language)), qPrintable(language));
        QVERIFY(QCoreApplication::installTranslator(catalogue_.get()));
    }

    static Room CaptionRoom(const QString& what, const Caption* label)
    {
        return {what, label->shownText(), label->textWidth(), label->width()};
    }

    static Room ButtonRoom(const QString& what, const QAbstractButton* button)
    {
        if (!button)
            return {what, QString(), 1, 0};
        const QString shown = QString(button->text()).remove(QLatin1Char('&'));
        const QStyle* style = button->style();
        const int padding = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
            + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        return {what, shown, button->fontMetrics().horizontalAdvance(shown) + padding, button->width()};
    }

    // Every text of the two windows in the language loaded now, in the same
    // order whatever the language.
    static QList<Room> Rooms()
    {
        QList<Room> rooms;
        {
            FakeRuntime runtime;
            Forms forms;
            TavInit& title = forms.Load<TavInit>(forms, runtime);
            for (size_t i = 0; i < 3; ++i)
                rooms << CaptionRoom(QStringLiteral("title word %1").arg(i + 1), title.Label1[i]);
            rooms << CaptionRoom(QStringLiteral("credit"), title.Label2);
        }

        WindowFixture f;
        Tavrin& w = *f.window;
        rooms << CaptionRoom(QStringLiteral("start time heading"), w.Label6)
              << CaptionRoom(QStringLiteral("stop time heading"), w.Label5)
              << CaptionRoom(QStringLiteral("score heading"), w.Label4)
              << ButtonRoom(QStringLiteral("Restart"), w.Command1) << ButtonRoom(QStringLiteral("Tease"), w.TEASER)
              << ButtonRoom(QStringLiteral("Exit"), w.Command2);
        // The longest times of day, before noon and after.
        for (const QTime time : {QTime(10, 58, 58), QTime(22, 58, 58)}) {
            w.setLabelText(ValueLabel::Label1, TimeOfDayText(time));
            rooms << CaptionRoom(QStringLiteral("start time"), w.Label1);
        }

        // The hint line stays inside the window, centred where it stands:
        // as the window opens, then over each control that has a hint.
        const auto hint = [&rooms, &w] {
            const QRect shown = w.Hint[1]->geometry();
            const int centre = shown.left() + shown.width() / 2;
            rooms << Room{QStringLiteral("hint"), w.Hint[1]->shownText(), w.Hint[1]->textWidth(),
                          2 * std::min(centre, w.width() - centre)};
        };
        hint();
        for (void (Tavrin::*over)() : {&Tavrin::TEASER_MouseMove, &Tavrin::STP_MouseMove, &Tavrin::Command1_MouseMove,
                                       &Tavrin::Command2_MouseMove, &Tavrin::Label1_MouseMove,
                                       &Tavrin::Label2_MouseMove, &Tavrin::Label3_MouseMove}) {
            (w.*over)();
            hint();
        }
        w.Tav1_MouseMove(1);
        hint();

        // The score box as a game runs and as it ends, then in every band.
        const auto pairs = PairsOf(f.game().pobal);
        for (const auto& pair : pairs) {
            f.runtime.advance(1);
            f.match(pair);
            if (&pair == &pairs[pairs.size() - 2])
                rooms << CaptionRoom(QStringLiteral("matches"), w.Label3);
        }
        rooms << CaptionRoom(QStringLiteral("final score"), w.Label3);

        // The message the game showed, as the program's runtime shows it: its
        // text on one line, its button's text inside the button.
        if (f.runtime.messages.size() != 1)
            return rooms;
        QtRuntime shown(ButtonFont());
        QTimer::singleShot(0, [&rooms] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                    const int lines = label ? label->height() / label->fontMetrics().lineSpacing() : 0;
                    rooms << Room{QStringLiteral("message"), box->text(), lines, 1, "lines"}
                          << ButtonRoom(QStringLiteral("message button"), box->buttons().value(0));
                    box->accept();
                }
        });
        shown.ShowMessage(f.runtime.messages[0]);
        for (const qint16 seconds : {30, 60, 120, 180, 240, 300, 360, 420, 480, 600}) {
            const auto score = static_cast<qint16>(60001 / seconds);
            w.setLabelText(ValueLabel::Label3, Game::FinalScoreText(score, Game::RatingOf(seconds)));
            rooms << CaptionRoom(QStringLiteral("rating"), w.Label3);
        }
        return rooms;
    }

private slots:
    void cleanup() { catalogue_.reset(); }

    void everyCatalogueIsBuiltIn()
    {
        // The languages this test goes through are those the program has.
        QStringList built;
        for (const QString& language : Languages())
            if (QFile::exists(QStringLiteral(":/i18n/tavrin_%1.qm").arg(language)))
                built << language;
        QVERIFY(Languages().size() >= 10);
        QCOMPARE(built, Languages());
    }

    // A game begun at 22:58:58, as each language writes the time.
    void timeOfDayInTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("written");
        QTest::newRow("en") << QString() << QStringLiteral("10:58:58 PM");
        QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("22:58:58");
        QTest::newRow("es") << QStringLiteral("es") << QStringLiteral("22:58:58");
        QTest::newRow("ja") << QStringLiteral("ja") << QStringLiteral("22時58分58秒");
        QTest::newRow("zh_CN") << QStringLiteral("zh_CN") << QStringLiteral("22:58:58");
    }
    void timeOfDayInTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, written);
        if (!language.isEmpty())
            speak(language);
        QCOMPARE(TimeOfDayText(QTime(22, 58, 58)), written);
    }

    // A game of 40.666 seconds: 60001 / 40.666 rounds to 1475.
    void theEndInTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("score");
        const auto row = [](const char* language, const char* message, const char* told, const char* score) {
            QTest::newRow(language) << QString::fromLatin1(language) << QString::fromUtf8(message)
                                    << QString::fromUtf8(told) << QString::fromUtf8(score);
        };
        row("de", "40,67 Sekunden", "Spiel beendet nach 40,67 Sekunden. Punktzahl 1475. Genial!", " 1475 - Genial!");
        row("es", "40,67 segundos", "Partida terminada en 40,67 segundos. Puntos 1475. ¡Genial!", " 1475 - ¡Genial!");
        row("fr", "40,67 secondes", "Partie finie en 40,67 secondes. Score 1475. Génial\u00a0!",
            " 1475 - Génial\u00a0!");
        row("it", "40,67 secondi", "Partita finita in 40,67 secondi. Punteggio 1475. Geniale!", " 1475 - Geniale!");
        row("ja", "40.67秒", "ゲーム終了\u300040.67秒\u3000得点1475\u3000天才", " 1475 - 天才");
        row("nl", "40,67 seconden", "Spel voorbij na 40,67 seconden. Score 1475. Geniaal!", " 1475 - Geniaal!");
        row("pl", "40,67 sekundy", "Gra skończona w 40,67 sekundy. Wynik 1475. Genialnie!", " 1475 - Genialnie!");
        row("pt_BR", "40,67 segundos", "Partida encerrada em 40,67 segundos. Pontuação 1475. Genial!",
            " 1475 - Genial!");
        row("ru", "40,67 секунды", "Игра окончена за 40,67 секунды. Счёт 1475. Гениально!", " 1475 - Гениально!");
        row("zh_CN", "40.67 秒", "游戏结束，用时 40.67 秒，得分 1475，天才！", " 1475 - 天才！");
    }

    // Each text takes no more room than its control has, or, where English
    // already takes more, no more than English.
    void everyTextFits_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : Languages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void everyTextFits()
    {
        QFETCH(QString, language);
        // Japanese and Chinese measured in the face Debian gives their
        // players, not in whatever fallback the machine has.
        static const std::pair<const char*, QFontDatabase::WritingSystem> cjk[]
            = {{"ja", QFontDatabase::Japanese}, {"zh_CN", QFontDatabase::SimplifiedChinese}};
        for (const auto& [code, system] : cjk)
            if (language == QLatin1String(code)) {
                const QStringList families = QFontDatabase::families(system);
                QVERIFY2(std::any_of(families.begin(), families.end(),
                                     [](const QString& f) { return f.startsWith(QLatin1String("Noto Sans CJK")); }),
                         "no Noto Sans CJK face: install fonts-noto-cjk");
            }
        const QList<Room> english = Rooms();
        speak(language);
        const QList<Room> translated = Rooms();
        QCOMPARE(translated.size(), english.size());
        // The message box was there to be measured.
        QVERIFY(std::any_of(english.begin(), english.end(),
                            [](const Room& room) { return room.what == QStringLiteral("message"); }));
        QStringList tight;
        for (qsizetype i = 0; i < translated.size(); ++i) {
            const Room& room = translated[i];
            QCOMPARE(room.what, english[i].what);
            if (room.needed > std::max(room.room, english[i].needed))
                tight << QStringLiteral("%1 \"%2\": %3 %4, room for %5 (English \"%6\": %7)")
                             .arg(room.what, room.text)
                             .arg(room.needed)
                             .arg(QString::fromLatin1(room.unit))
                             .arg(room.room)
                             .arg(english[i].text)
                             .arg(english[i].needed);
        }
        QVERIFY2(tight.isEmpty(), qPrintable(tight.join(QLatin1Char('\n'))));
    }

    // Every button of the game window has one access key of its own, and
    // Alt with it presses that button.
    void accessKeys_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QString();
        for (const QString& language : Languages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void accessKeys()
    {
        QFETCH(QString, language);
        if (!language.isEmpty())
            speak(language);
        WindowFixture f;
        const auto key = [](const QPushButton* button) {
            const QString text = button->text();
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            return at >= 0 && at + 1 < text.size() && text.count(QLatin1Char('&')) == 1 ? text[at + 1].toLower()
                                                                                        : QChar();
        };
        const QChar restart = key(f.window->Command1);
        const QChar tease = key(f.window->TEASER);
        const QChar exit = key(f.window->Command2);
        QVERIFY2(restart.isLetter() && tease.isLetter() && exit.isLetter(),
                 qPrintable(f.window->Command1->text() + f.window->TEASER->text() + f.window->Command2->text()));
        QVERIFY(restart != tease && tease != exit && exit != restart);

        f.press(tease);
        QTRY_VERIFY(!f.window->TEASER->isVisible()); // the preview has run its course
        f.click(1);
        QVERIFY(!f.window->Label1->text().isEmpty());
        f.press(restart);
        QTRY_VERIFY(f.window->Label1->text().isEmpty()); // a new deal, its clock not started
        QCOMPARE(f.runtime.endings, 0);
        f.press(exit);
        QCOMPARE(f.runtime.endings, 1);
    }

    // The message, the score and what the screen reader is told of the end
    // of a game, with the decimal separator of the language.
    void theEndInTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, message);
        QFETCH(QString, told);
        QFETCH(QString, score);
        speak(language);
        WindowFixture f;
        const auto pairs = PairsOf(f.game().pobal);
        for (const auto& pair : pairs) {
            if (&pair == &pairs.back())
                f.runtime.advance(40.666 - (f.runtime.now - f.game().StartSeconds) - 0.5);
            f.match(pair);
        }
        QCOMPARE(f.runtime.messages, QStringList{message});
        // The last pair's news, all said at once as its click returns.
        f.window->news->flush();
        QVERIFY2(f.window->news->lastLine().endsWith(told), qPrintable(f.window->news->lastLine().right(told.size())));
        QCOMPARE(f.window->Label3->text(), score);
    }

    // Qt's own words, the message box's text menu among them, in each of the
    // game's languages, as Debian ships them; the last test here, as it
    // leaves Qt's catalogue of the last language installed.
    void qtsOwnWordsInTheLanguage()
    {
        QVERIFY(!InstallQtCatalogue(QString()));
        QStringList untranslated;
        for (const QString& language : Languages()) {
            if (!InstallQtCatalogue(language)
                || QCoreApplication::translate("QWidgetTextControl", "&Copy") == QLatin1String("&Copy"))
                untranslated << language;
        }
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(QStringLiteral("no Qt catalogue (qt6-translations-l10n) for ")
                            + untranslated.join(QLatin1String(", "))));
    }
};

QTEST_MAIN(TranslationsTest)
#include "widget_translations.moc"
