// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

// The catalogues in translations/, as a translator leaves them: each one
// complete for the texts the sources have now (read afresh by lupdate into
// the file given as the second argument), none left unfinished, and each
// translation keeping what the program relies on in its source text.
class CataloguesTest : public QObject {
    Q_OBJECT

public:
    // Neither path is checked here. A wrong folder shows up in everyCatalogue_data as too few
    // files, and a fresh file that cannot be read comes back from Read without messages.
    CataloguesTest(QString folder, QString fresh) : folder_(std::move(folder)), fresh_(std::move(fresh)) {}

private:
    // Filled by position in Read and in the tests at the end of the class, so a field added in the
    // middle or moved would shift the values of those lists.
    struct Message {
        QString context;
        QString source;
        QString disambiguation;
        QString translation;
        QString type; // "unfinished", "vanished", "obsolete" or none
        QString note; // the translator's note
        // Says where the translated text lies: in child elements, one for each form, or directly
        // in the translation element. Fault chooses its checks by it too.
        bool numerus = false;
        QStringList forms; // a count's forms, where its text has one
        // What makes two entries the same text. The note, the type and the translation stay out,
        // so a reworded note does not make a text count as missing. Source "&Tease" in context
        // "Tavrin" without a disambiguation gives "Tavrin|&Tease|".
        QString key() const { return context + QLatin1Char('|') + source + QLatin1Char('|') + disambiguation; }
    };
    // Look at error before trusting messages: after an XML error the list still holds the entries
    // read up to that point.
    struct Catalogue {
        QString language;
        QList<Message> messages;
        QString error;
    };

    // Goes through the file once and picks elements by name, whatever they are nested in. It
    // relies on their order: a context's name before its messages, and a message's source, comment
    // and note before its translation, since the translation is what closes an entry.
    static Catalogue Read(const QString& path)
    {
        Catalogue catalogue;
        QFile file(path);
        // A file that cannot be opened gives an error and an empty list, so the caller decides how
        // the test fails.
        if (!file.open(QIODevice::ReadOnly)) {
            catalogue.error = file.errorString();
            return catalogue;
        }
        QXmlStreamReader xml(&file);
        QString context;
        Message message;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            // This is a view into the reader, good only until it reads on. The else-if chain
            // respects that: once a branch has read an element's text, the name is not compared
            // again.
            const auto name = xml.name();
            if (name == u"TS")
                catalogue.language = xml.attributes().value(QLatin1String("language")).toString();
            else if (name == u"name")
                context = xml.readElementText();
            else if (name == u"message") {
                // Starts from a clean entry, so that no note, comment or form is carried over from
                // the message before. The context is the last name read and holds for the messages
                // that follow it.
                message = {context, {}, {}, {}, {}, {}, false, {}};
                // Kept now because the attribute belongs to the message's start tag, and the
                // reader will have moved on by the time the translation comes.
                message.numerus = xml.attributes().value(QLatin1String("numerus")) == u"yes";
            } else if (name == u"extracomment")
                message.note = xml.readElementText();
            else if (name == u"source")
                message.source = xml.readElementText();
            else if (name == u"comment")
                message.disambiguation = xml.readElementText();
            else if (name == u"translation") {
                // Has to be read before the text: reading the text takes the reader to the end
                // tag, where the attributes are gone.
                message.type = xml.attributes().value(QLatin1String("type")).toString();
                if (message.numerus) {
                    // Visits the direct children of the translation and stops at its end tag.
                    // Reading each child's text moves past that child's own end, so the loop stays
                    // on one level.
                    while (xml.readNextStartElement())
                        message.forms << xml.readElementText();
                    // Gives an empty string when there are no forms; Fault looks at the list
                    // itself for that case.
                    message.translation = message.forms.value(0);
                } else
                    message.translation = xml.readElementText();
                // The entry is stored here, so a message without a translation element does not
                // get into the list, and anything after the translation would be missed.
                catalogue.messages << message;
            }
        }
        // The loop ends on an error just as it does at the end of the file, so the two are told
        // apart here. An element inside a text that is read as plain text is such an error as
        // well.
        if (xml.hasError())
            catalogue.error = xml.errorString();
        return catalogue;
    }

    // %1 to %99, in order, each as often as it stands.
    static QStringList Placeholders(const QString& text)
    {
        // The second digit is taken when there is one, so "%10" is a single placeholder and not
        // "%1" with a 0 after it. "%n" does not match, which is why Fault looks for it separately.
        static const QRegularExpression placeholder(QStringLiteral("%[1-9][0-9]?"));
        QStringList found;
        for (const auto& match : placeholder.globalMatch(text))
            found << match.captured();
        // Sorting lets a translation change the order: "%2, %1" and "%1, %2" both give %1 and %2.
        // Repeats stay in the list, so using one placeholder twice still makes a difference.
        std::sort(found.begin(), found.end());
        return found;
    }

    // How many "&" mark an access key: each one alone, "&&" being a plain "&".
    static int AccessKeys(const QString& text)
    {
        int keys = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != QLatin1Char('&'))
                continue;
            // Steps over the second half of a pair, so that it is not taken for a key of its own.
            // "E&xit" gives 1, "Drawn && written" 0, and "&&&" 1, from the "&" left after the
            // pair.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                ++i;
            else
                ++keys;
        }
        return keys;
    }

    // What the program relies on in a translation, or empty where it keeps it.
    static QString Fault(const Message& m)
    {
        // Comes first, so an entry marked in any way is refused however good its text is, and the
        // mark itself becomes the message.
        if (!m.type.isEmpty())
            return m.type;
        // Texts with a count are settled in this block: they return before the checks of access
        // keys, leads and ends.
        if (m.numerus) {
            // Each form of the count keeps it and the rest of the source's.
            for (const QString& form : m.forms)
                if (form.isEmpty() || !form.contains(QLatin1String("%n"))
                    || Placeholders(form) != Placeholders(m.source))
                    return QStringLiteral("a count's form \"%1\" without %n or the source's placeholders").arg(form);
            return m.forms.isEmpty() ? QStringLiteral("no forms of the count") : QString();
        }
        // Needed on its own, since an empty translation of "Level" would pass the checks below:
        // neither side has placeholders, keys or a special end.
        if (m.translation.isEmpty())
            return QStringLiteral("empty");
        if (Placeholders(m.translation) != Placeholders(m.source))
            return QStringLiteral("placeholders %1, not %2")
                .arg(Placeholders(m.translation).join(QLatin1Char(' ')), Placeholders(m.source).join(QLatin1Char(' ')));
        // Compares the number of keys, not the letters, so a translation is free to choose another
        // letter.
        if (AccessKeys(m.translation) != AccessKeys(m.source))
            return QStringLiteral("%1 access keys, not %2").arg(AccessKeys(m.translation)).arg(AccessKeys(m.source));
        // A rating follows the score after " - ", which the screen reader's
        // line leaves out; the texts joined to others keep their spaces and
        // line ends.
        for (const QString& lead : {QStringLiteral(" - "), QStringLiteral(" ")})
            if (m.source.startsWith(lead) && !m.translation.startsWith(lead))
                return QStringLiteral("does not begin with \"%1\"").arg(lead);
        // Works both ways, unlike the lead: an end that was added is refused like one that was
        // lost. The message is put together to read "with" where the source has the end and
        // "without" where it has not.
        for (const QString& end : {QStringLiteral("\n"), QStringLiteral(" ")})
            if (m.source.endsWith(end) != m.translation.endsWith(end))
                return QStringLiteral("ends otherwise than with%1 \"%2\"")
                    .arg(m.source.endsWith(end) ? QString() : QStringLiteral("out"), end);
        return {};
    }

    QString folder_;
    QString fresh_;

private slots:
    void everyCatalogue_data()
    {
        QTest::addColumn<QString>("path");
        // The underscore in the pattern keeps the template, tavrin.ts, out of the rows; it has a
        // test of its own.
        const QStringList files = QDir(folder_).entryList({QStringLiteral("tavrin_*.ts")}, QDir::Files, QDir::Name);
        QVERIFY2(files.size() >= 3, qPrintable(folder_));
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << QDir(folder_).filePath(file);
    }

    // Named for its language, with every text of the sources and nothing
    // else, each translated and keeping its placeholders, access key, lead
    // and end.
    void everyCatalogue()
    {
        QFETCH(QString, path);
        const Catalogue catalogue = Read(path);
        QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
        // Ties the name of the file to the language written inside it: "de" has to stand in
        // tavrin_de.ts.
        QCOMPARE(QStringLiteral("tavrin_%1.ts").arg(catalogue.language), QFileInfo(path).fileName());

        const Catalogue fresh = Read(fresh_);
        QVERIFY2(fresh.error.isEmpty(), qPrintable(fresh_ + QStringLiteral(": ") + fresh.error));
        // Without this check an empty fresh file would make every entry of the catalogue look as
        // if it had left the sources.
        QVERIFY(!fresh.messages.isEmpty());
        QStringList wanted;
        for (const Message& m : fresh.messages)
            wanted << m.key();
        QStringList have;
        QStringList faults;
        // Faults are gathered rather than failing at the first, so one run shows a translator the
        // whole list.
        for (const Message& m : catalogue.messages) {
            have << m.key();
            // The three values go in by a single call, which replaces them in one pass; a "%1"
            // inside the source text is therefore not taken for a place to fill.
            if (const QString fault = Fault(m); !fault.isEmpty())
                faults << QStringLiteral("%1 \"%2\": %3").arg(m.context, m.source, fault);
        }
        for (const QString& key : wanted)
            if (!have.contains(key))
                faults << QStringLiteral("missing: ") + key;
        for (const QString& key : have)
            if (!wanted.contains(key))
                faults << QStringLiteral("no longer in the sources: ") + key;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The template a translation platform starts a language from: of no
    // language, with every text of the sources and their notes as they are
    // now, and a note for every text.
    void theTemplateIsInStep()
    {
        const QString path = QDir(folder_).filePath(QStringLiteral("tavrin.ts"));
        const Catalogue catalogue = Read(path);
        QVERIFY2(catalogue.error.isEmpty(), qPrintable(path + QStringLiteral(": ") + catalogue.error));
        QVERIFY(catalogue.language.isEmpty());
        const Catalogue fresh = Read(fresh_);
        QVERIFY(!fresh.messages.isEmpty());
        // One sorted line for each entry, made of its key and its note, so the order of the
        // entries does not matter but a changed note or a repeated entry does.
        const auto lines = [](const Catalogue& c) {
            QStringList lines;
            for (const Message& m : c.messages)
                lines << m.key() + QLatin1Char('|') + m.note;
            lines.sort();
            return lines;
        };
        QVERIFY2(lines(catalogue) == lines(fresh),
                 "translations/tavrin.ts is out of step with the sources: "
                 "cmake --build <build> --target update_translations");
        QStringList silent;
        // Looks at the fresh entries, whose notes are known by now to match the template's. A note
        // of nothing but spaces counts as none.
        for (const Message& m : fresh.messages)
            if (m.note.trimmed().isEmpty())
                silent << m.key();
        QVERIFY2(silent.isEmpty(),
                 qPrintable(QStringLiteral("no translator's note: ") + silent.join(QLatin1String(", "))));
    }

    // The check itself: what it must refuse, it refuses.
    void faultsAreSeen_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<bool>("fault");
        QTest::newRow("kept") << QStringLiteral("Pair, %1, %2 of 21.") << QStringLiteral("Paar, %1, %2 von 21.")
                              << false;
        QTest::newRow("placeholders swapped") << QStringLiteral("%1, %2") << QStringLiteral("%2, %1") << false;
        QTest::newRow("placeholder lost") << QStringLiteral("%1 Seconds") << QStringLiteral("Sekunden") << true;
        // The source gives one %1 and the translation two, so the sorted lists differ. The 21 has
        // no percent sign and is not counted.
        QTest::newRow("placeholder doubled") << QStringLiteral("%1 of 21 ") << QStringLiteral("%1 von %1 ") << true;
        QTest::newRow("access key lost") << QStringLiteral("E&xit") << QStringLiteral("Beenden") << true;
        QTest::newRow("two access keys") << QStringLiteral("&Tease") << QStringLiteral("&Spi&cken") << true;
        QTest::newRow("a plain & is no key")
            << QStringLiteral("Drawn && written") << QStringLiteral("Gezeichnet und geschrieben") << false;
        // The translation still begins with a space, so this row holds only because the longer
        // lead is tested too.
        QTest::newRow("rating without its dash") << QStringLiteral(" - Good.") << QStringLiteral(" Gut.") << true;
        QTest::newRow("trailing space lost") << QStringLiteral("%1 of 21 ") << QStringLiteral("%1 von 21") << true;
        QTest::newRow("line end lost") << QStringLiteral("at %1\n") << QStringLiteral("unter %1") << true;
        QTest::newRow("empty") << QStringLiteral("Level") << QString() << true;
    }
    void faultsAreSeen()
    {
        QFETCH(QString, source);
        QFETCH(QString, translation);
        QFETCH(bool, fault);
        QCOMPARE(!Fault({QStringLiteral("Tavrin"), source, {}, translation, {}, {}, false, {}}).isEmpty(), fault);
        // The same texts again, marked unfinished: now even the pairs that pass above have to be
        // refused.
        QVERIFY(!Fault({QStringLiteral("Tavrin"), source, {}, translation, QStringLiteral("unfinished"), {}, false, {}})
                     .isEmpty());
    }

    // The forms of a count, each of which must keep it.
    void countFormsAreChecked_data()
    {
        QTest::addColumn<QStringList>("forms");
        QTest::addColumn<bool>("fault");
        QTest::newRow("three kept") << QStringList{QStringLiteral("%n sekunda"), QStringLiteral("%n sekundy"),
                                                   QStringLiteral("%n sekund")}
                                    << false;
        QTest::newRow("one form lost the count")
            << QStringList{QStringLiteral("%n sekunda"), QStringLiteral("sekundy"), QStringLiteral("%n sekund")}
            << true;
        QTest::newRow("one form empty") << QStringList{QStringLiteral("%n Sekunde"), QString()} << true;
        QTest::newRow("no forms") << QStringList{} << true;
    }
    void countFormsAreChecked()
    {
        QFETCH(QStringList, forms);
        QFETCH(bool, fault);
        // Sets the translation to the first form, as Read does. With no forms it is empty, but the
        // list of forms decides the result.
        const Message m{
            QStringLiteral("Tavrin"), QStringLiteral("%n seconds"), {}, forms.value(0), {}, {}, true, forms};
        QCOMPARE(!Fault(m).isEmpty(), fault);
    }
};

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: unit_translations <folder of catalogues> <catalogue lupdate has just written>\n", stderr);
        return 2;
    }
    CataloguesTest test(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    // The test library gets the program's name and whatever follows the two paths. Left in, the
    // paths would be taken for names of test functions to run.
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    for (int i = 3; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return QTest::qExec(&test, arguments);
}

#include "unit_translations.moc"
