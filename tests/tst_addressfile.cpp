// Addresses read from a file for the address labels: CSV as spreadsheets and
// address books write it, vCard 2.1, 3.0 and 4.0, the refusals, and the check
// for lines longer than a label holds.
#include "jobs/addressfile.h"
#include "support/fixtures.h"

#include <QFile>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// An address as its non-empty lines joined by "|".
QString joined(const AddressLines &address)
{
    // Only trailing empty lines are dropped; an empty line between filled ones stays. Example:
    // {"Jan", "", "Ede", "", ""} gives "Jan||Ede".
    QStringList lines(address.begin(), address.end());
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('|'));
}

QStringList joined(const std::vector<AddressLines> &addresses)
{
    // One joined string per address, in the parser's order.
    QStringList result;
    for (const AddressLines &address : addresses)
        result << joined(address);
    return result;
}

AddressLines lines(const QString &joinedLines)
{
    AddressLines address;
    const QStringList parts = joinedLines.split(QLatin1Char('|'));
    // At most the first five parts are stored; any further parts are dropped, and lines not given
    // keep their default value.
    for (qsizetype i = 0; i < parts.size() && i < 5; ++i)
        address[size_t(i)] = parts[i];
    return address;
}

} // namespace

// Each slot ending in _data adds rows, and the slot of the same name without it runs once per row
// with QFETCH.
class AddressFileTest : public QObject {
    Q_OBJECT

private slots:
    void csv_data();
    void csv();
    void vcard_data();
    void vcard();
    void refusals_data();
    void refusals();
    void fileRefusals_data();
    void fileRefusals();
    void longLines_data();
    void longLines();
};

void AddressFileTest::csv_data()
{
    // Expected addresses are joined with "|". A postcode and town read from separate columns are
    // expected on one line with two spaces between them, as in "1234 AB  Ergens".
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("quoted comma")
        << QByteArray("Naam,Adres,Postcode,Plaats\n\"Jansen, J.\",Dorpsstraat 1,1234 AB,Ergens\n")
        << QStringList{"Jansen, J.|Dorpsstraat 1|1234 AB  Ergens"};
    QTest::newRow("quoted line break")
        << QByteArray("Naam;Adres;Woonplaats\n\"Piet\";\"Kerkstraat 1\nachterom\";Ede\nKees;Pad 2;Ede\n")
        << QStringList{"Piet|Kerkstraat 1|achterom|Ede", "Kees|Pad 2|Ede"};
    QTest::newRow("doubled quote")
        << QByteArray("Naam,Adres\n\"Caf\xC3\xA9 \"\"De Hoek\"\"\",Markt 1\n")
        << QStringList{QStringLiteral("Café \"De Hoek\"|Markt 1")};
    QTest::newRow("semicolon, as Dutch spreadsheets write")
        << QByteArray("Naam;Straat;Postcode;Plaats;Land\nJan;Laan 2, achter;1000 AA;Amsterdam;Nederland\n")
        << QStringList{"Jan|Laan 2, achter|1000 AA  Amsterdam|Nederland"};
    QTest::newRow("tab")
        << QByteArray("Naam\tAdres\tWoonplaats\nJan; de Boer\tLaan 2, achter\tAmsterdam\n")
        << QStringList{"Jan; de Boer|Laan 2, achter|Amsterdam"};
    QTest::newRow("byte-order mark before the header")
        << QByteArray("\xEF\xBB\xBFNaam,Adres\nJan,Laan 2\n") << QStringList{"Jan|Laan 2"};
    QTest::newRow("CRLF")
        << QByteArray("Naam,Adres\r\nJan,Laan 2\r\n\"Piet\r\nen Kees\",Weg 3\r\n")
        << QStringList{"Jan|Laan 2", "Piet|en Kees|Weg 3"};
    QTest::newRow("Windows-1252")
        << QByteArray("Naam;Plaats\nNo\xEBl;Zo\xEBtermeer\n") << QStringList{QStringLiteral("Noël|Zoëtermeer")};
    QTest::newRow("UTF-8")
        << QByteArray("Naam;Plaats\nNo\xC3\xABl;Zo\xC3\xABtermeer\n") << QStringList{QStringLiteral("Noël|Zoëtermeer")};
    QTest::newRow("UTF-16 with byte-order mark")
        << QByteArray("\xFF\xFEN\0a\0a\0m\0\n\0Z\0o\0\xEB\0\n\0", 18) << QStringList{QStringLiteral("Zoë")};
    // Without a recognised header, columns are taken in order. The empty third column of Piet's
    // row adds no line, and the sixth column is dropped.
    QTest::newRow("no header: the first five columns")
        << QByteArray("Jan Jansen,Dorpsstraat 1,1234 AB  Ergens\nPiet,Weg 2,,Elders,NL,extra\n")
        << QStringList{"Jan Jansen|Dorpsstraat 1|1234 AB  Ergens", "Piet|Weg 2|Elders|NL"};
    // Blank lines and rows of only separators or spaces give no address.
    QTest::newRow("empty lines and empty rows")
        << QByteArray("\nNaam,Adres\n\nJan,Laan 2\n,\n\r\n  ,  \nPiet,Weg 3\n\n")
        << QStringList{"Jan|Laan 2", "Piet|Weg 3"};
    // Name parts are joined by single spaces, and an empty infix is skipped; street and house
    // number are joined the same way.
    QTest::newRow("first name, infix, last name, house number")
        << QByteArray("Voornaam;Tussenvoegsel;Achternaam;Straat;Huisnummer;Postcode;Woonplaats\n"
                      "Anna;de;Vries;Kerkweg;12;1234 AB;Ergens\nBen;;Smit;Plein;1;;Oss\n")
        << QStringList{"Anna de Vries|Kerkweg 12|1234 AB  Ergens", "Ben Smit|Plein 1|Oss"};
    QTest::newRow("header in other order, unknown columns left out")
        << QByteArray("Telefoon,Plaats,Naam,Adres,E-mail\n0201234,Ede,Jan,Laan 2,jan@example.nl\n")
        << QStringList{"Jan|Laan 2|Ede"};
    QTest::newRow("quoted header, blanks around fields")
        << QByteArray("\"Naam\" , \"Adres\"\n  Jan  ,  \"Laan 2\"  \n") << QStringList{"Jan|Laan 2"};
    QTest::newRow("no line break at the end") << QByteArray("Naam\nJan") << QStringList{"Jan"};
    QTest::newRow("single column without header")
        << QByteArray("Jan\nPiet\n") << QStringList{"Jan", "Piet"};
    // A field of six lines: the fifth address line holds the fifth and sixth, joined with ", ".
    QTest::newRow("more than five lines join the fifth")
        << QByteArray("Naam,Adres\nJan,\"a\nb\nc\nd\ne\"\n") << QStringList{"Jan|a|b|c|d, e"};
    QTest::newRow("quote inside an unquoted field")
        << QByteArray("Naam,Adres\nJan 'de \"Smid\",Laan 2\n")
        << QStringList{QStringLiteral("Jan 'de \"Smid\"|Laan 2")};
}

void AddressFileTest::csv()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, expected);
    // The data is parsed from bytes; the file name is passed along with it.
    const AddressFile file = parseAddressData(data, QStringLiteral("adressen.csv"));
    // On failure the parser's error text is printed with the test result.
    QVERIFY2(file.ok(), qPrintable(file.error));
    QCOMPARE(joined(file.addresses), expected);
}

void AddressFileTest::vcard_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("expected");
    // withoutAddress is the number of contacts skipped for lacking a postal address.
    QTest::addColumn<int>("withoutAddress");

    // Quoted-printable with a soft line break and character sets, the home
    // address before the work one, a contact with a telephone only.
    QTest::newRow("2.1") << QStringLiteral("versie21.vcf")
                         << QStringList{QStringLiteral("Jan Jansen|Crèmestraat 42|1204  Genève|Zwitserland"),
                                        QStringLiteral("René Müller|Dorpsstraat 7|6711 AB  Ede")}
                         << 1;
    // Folded lines, an escaped comma, TYPE=HOME,PREF, a grouped property,
    // a name made from N when FN is missing.
    QTest::newRow("3.0") << QStringLiteral("versie30.vcf")
                         << QStringList{QStringLiteral("Anna de Vries|Lange Nieuwstraat 12, achter|Flat 3|3811 AB  Amersfoort"),
                                        QStringLiteral("Dhr. Piet H. Bakker|Kerkplein 1|8011 AA  Zwolle|Nederland")}
                         << 0;
    // A LABEL parameter holding a colon, an escaped line break in the street.
    QTest::newRow("4.0") << QStringLiteral("versie40.vcf")
                         << QStringList{QStringLiteral("Zoë Peeters|Rue Neuve 10|Boîte 2|1000  Bruxelles|België")}
                         << 0;
}

void AddressFileTest::vcard()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, expected);
    QFETCH(int, withoutAddress);
    const QString path = QFINDTESTDATA(QStringLiteral("data/addresses/") + fixture);
    // QFINDTESTDATA gives an empty path when the fixture is not found.
    QVERIFY(!path.isEmpty());
    const AddressFile file = readAddressFile(path);
    QVERIFY2(file.ok(), qPrintable(file.error));
    QCOMPARE(joined(file.addresses), expected);
    QCOMPARE(file.withoutAddress, withoutAddress);
}

void AddressFileTest::refusals_data()
{
    QTest::addColumn<QByteArray>("data");
    // Messages are compared exactly, CRLF line breaks included.
    QTest::addColumn<QString>("message");

    QTest::newRow("not text") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20)
                              << QStringLiteral("Het bestand \"x.csv\" is geen tekstbestand.\r\n"
                                                "Kies een CSV-bestand (uit een spreadsheet) of een\r\n"
                                                "vCard-bestand (.vcf) met adressen.");
    QTest::newRow("empty file") << QByteArray()
                                << QStringLiteral("Het bestand \"x.csv\" bevat geen adressen.");
    QTest::newRow("header only") << QByteArray("Naam;Adres;Plaats\r\n")
                                 << QStringLiteral("Het bestand \"x.csv\" bevat geen adressen.");
    QTest::newRow("blank lines only") << QByteArray("\n\r\n;;\n")
                                      << QStringLiteral("Het bestand \"x.csv\" bevat geen adressen.");
    QTest::newRow("unclosed quote names its line")
        << QByteArray("Naam,Adres\nJan,Laan 2\n\"Piet,Weg 3\nKees,Pad 4\n")
        << QStringLiteral("In het bestand \"x.csv\" wordt het aanhalingsteken op regel 3\r\n"
                          "nergens gesloten. Er is niets afgedrukt.");
    QTest::newRow("unclosed quote after a quoted line break")
        << QByteArray("Naam,Adres\r\n\"Jan\r\nJansen\",Laan 2\r\nPiet,\"Weg 3\r\n")
        << QStringLiteral("In het bestand \"x.csv\" wordt het aanhalingsteken op regel 4\r\n"
                          "nergens gesloten. Er is niets afgedrukt.");
    QByteArray tooMany = "Naam\n";
    // The loop adds kMaxAddresses + 1 addresses, one over the limit; the expected text assumes
    // that limit is 2100.
    for (int i = 0; i <= kMaxAddresses; ++i)
        tooMany += "Jan\n";
    QTest::newRow("more than 100 sheets") << tooMany
        << QStringLiteral("Het bestand \"x.csv\" bevat 2101 adressen; er kunnen er ten hoogste\r\n"
                          "2100 (100 vellen) tegelijk worden afgedrukt. Verdeel de adressen\r\n"
                          "over meer bestanden.");
    // vCard content is read even under a .csv name. Neither card has a postal address: one gives a
    // telephone only, the other an ADR with every field empty.
    QTest::newRow("contact cards without postal address")
        << QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:Jan\nTEL:1\nEND:VCARD\n"
                      "BEGIN:VCARD\nVERSION:3.0\nFN:Piet\nADR:;;;;;;\nEND:VCARD\n")
        << QStringLiteral("Het bestand \"x.csv\" bevat geen adressen:\r\n"
                          "geen van de 2 contactpersonen heeft een postadres.");
}

void AddressFileTest::refusals()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    const AddressFile file = parseAddressData(data, QStringLiteral("x.csv"));
    QVERIFY(!file.ok());
    // A refusal leaves no addresses at all.
    QVERIFY(file.addresses.empty());
    QCOMPARE(file.error, message);
}

void AddressFileTest::fileRefusals_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");
    // Only a fragment of each error text is given; fileRefusals checks it with contains.
    QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("bestaat niet");
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("is een map");
    QTest::newRow("unreadable") << QStringLiteral("unreadable") << QStringLiteral("kan niet worden gelezen");
}

void AddressFileTest::fileRefusals()
{
    QFETCH(QString, what);
    QFETCH(QString, message);
    const QString dir = makeTempDir(QStringLiteral("adressen"));
    // In the "missing" case this path in the fresh directory is never created.
    QString path = QDir(dir).filePath(QStringLiteral("adressen.csv"));
    if (what == QLatin1String("folder")) {
        path = dir;
    } else if (what == QLatin1String("unreadable")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Naam\nJan\n");
        file.close();
        // Only the owner's write permission is left, so reading should fail.
        QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
        // A user who can still open the file, such as a privileged account, cannot show the
        // refusal, so the row is skipped.
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("this user reads files without read permission");
    }
    const AddressFile file = readAddressFile(path);
    QVERIFY(!file.ok());
    QVERIFY2(file.error.contains(message), qPrintable(file.error));
}

void AddressFileTest::longLines_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QList<int>>("longOnes");
    QTest::addColumn<QString>("message");

    // Thirty characters is the longest line that fits; thirty-one is the first that does not.
    const QString thirty(30, QLatin1Char('x'));
    const QString thirtyOne(31, QLatin1Char('y'));
    QTest::newRow("thirty characters fit") << QStringList{"Jan|" + thirty} << QList<int>{} << QString();
    // longOnes holds zero-based indices, while the message counts addresses from 1. The first
    // line, the name, is shown in parentheses.
    QTest::newRow("thirty-one do not")
        << QStringList{"Jan|Laan 2", "Piet|" + thirtyOne, "Kees|" + thirty}
        << QList<int>{1}
        << QStringLiteral("1 adres heeft een regel van meer dan 30 tekens,\r\n"
                          "die buiten het etiket wordt gedrukt:\r\n\r\n")
               + QStringLiteral("adres 2 (Piet): ") + thirtyOne;
    // The first address's long line is its name, so it appears twice. Entries are separated by
    // CRLF, with none after the last.
    QTest::newRow("a long name, two addresses")
        << QStringList{thirtyOne + "|a", "Jan", "Kees|b|c|d|" + thirtyOne}
        << QList<int>{0, 2}
        << QStringLiteral("2 adressen hebben een regel van meer dan 30 tekens,\r\n"
                          "die buiten het etiket wordt gedrukt:\r\n\r\n")
               + QStringLiteral("adres 1 (%1): %1\r\n").arg(thirtyOne)
               + QStringLiteral("adres 3 (Kees): ") + thirtyOne;
}

void AddressFileTest::longLines()
{
    QFETCH(QStringList, addresses);
    QFETCH(QList<int>, longOnes);
    QFETCH(QString, message);
    std::vector<AddressLines> list;
    for (const QString &address : addresses)
        list.push_back(lines(address));
    const std::vector<int> found = addressesWithLongLines(list);
    QCOMPARE(QList<int>(found.begin(), found.end()), longOnes);
    // longLinesMessage is checked only when some address has a long line.
    if (!found.empty())
        QCOMPARE(longLinesMessage(list, found), message);
}

// Creates the application object and runs every private slot of the test class. The moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(AddressFileTest)
#include "tst_addressfile.moc"
