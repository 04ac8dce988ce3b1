/*
 * Turns a file of addresses into label lines of up to five lines each. readAddressFile checks that
 * the path exists, is not a directory, opens and is at most 64 MB, then parseAddressData decodes
 * the bytes, rejects anything that is not text, and sends text beginning with BEGIN:VCARD to the
 * vCard reader and everything else to the CSV reader. Both readers build each label through
 * toLabel, which drops empty lines and folds any surplus into the fifth. Problems come back as
 * Dutch messages in the result's error, and the address list is then emptied.
 * addressesWithLongLines and longLinesMessage afterwards report labels with lines longer than
 * kLabelLineLength.
 */
#include "jobs/addressfile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace vello {
namespace {

// A phone's export with a photo per contact can be tens of megabytes; more
// than this is no address list.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
// longLinesMessage names at most this many addresses and then gives a count of the rest.
constexpr int kLongLinesListed = 10;

// Multi-line messages are joined with CR LF.
const QString kLineBreak = QStringLiteral("\r\n");

QString quoted(const QString &fileName)
{
    return QStringLiteral("\"%1\"").arg(fileName);
}

// ---- text -------------------------------------------------------------------

// Control bytes other than tab, line breaks, form feed and the old end-of-file
// mark do not occur in a CSV or vCard file.
bool looksLikeText(QByteArrayView data)
{
    // Only low control bytes reject; every byte from 0x20 up passes, so the high bytes of UTF-8
    // and Windows-1252 text are allowed. UTF-16 without a mark fails here on its zero bytes.
    for (const char c : data) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != 0x1A)
            return false;
    }
    return true;
}

// UTF-8 (with or without byte-order mark) when the bytes are valid UTF-8,
// UTF-16 with its mark, else Windows-1252 as older spreadsheet programs write.
std::optional<QString> decodeText(const QByteArray &data)
{
    // Checked before the byte scan, because UTF-16 holds a zero byte in every ASCII character and
    // would fail looksLikeText. The two-byte mark is sliced off and the control check runs on
    // decoded characters instead.
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(data.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                         : QStringDecoder::Utf16BE);
        QString text = utf16.decode(QByteArrayView(data).sliced(2));
        for (const QChar c : std::as_const(text))
            if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f')
                return std::nullopt;
        return text;
    }
    if (!looksLikeText(data))
        return std::nullopt;
    QByteArrayView bytes(data);
    // With a UTF-8 mark the rest is decoded as UTF-8 whatever it holds; invalid sequences become
    // replacement characters rather than falling back to Windows-1252.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringDecoder(QStringDecoder::Utf8).decode(bytes.sliced(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // One invalid sequence anywhere sends the whole file to Windows-1252; for example a lone 0xE9
    // byte for an accented e between ASCII letters is not valid UTF-8.
    if (!utf8.hasError())
        return text;
    return QStringDecoder("windows-1252").decode(bytes);
}

// Bytes in a named character set, as a vCard 2.1 property declares it.
QString decodeCharset(const QByteArray &bytes, const QString &charset)
{
    // An empty or unknown charset name falls through to the same UTF-8-then-Windows-1252 guess
    // that decodeText uses.
    if (!charset.isEmpty()) {
        QStringDecoder named(charset.toLatin1().constData());
        if (named.isValid())
            return named.decode(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QStringDecoder("windows-1252").decode(bytes);
}

// ---- one label from its parts -------------------------------------------------

// Lines in order; a part with line breaks gives several lines, empty ones are
// dropped so the address has no holes. What does not fit on five lines joins
// the fifth, where the length check shows it, rather than being lost.
AddressLines toLabel(const QStringList &parts)
{
    // Splits on line feeds only; the readers turn breaks inside values into '\n' before they get
    // here.
    QStringList lines;
    for (const QString &part : parts)
        for (const QString &line : part.split(QLatin1Char('\n')))
            if (const QString trimmed = line.trimmed(); !trimmed.isEmpty())
                lines << trimmed;
    AddressLines label;
    for (qsizetype i = 0; i < lines.size() && i < 4; ++i)
        label[size_t(i)] = lines[i];
    if (lines.size() > 4)
        label[4] = lines.mid(4).join(QStringLiteral(", "));
    return label;
}

bool isEmpty(const AddressLines &label)
{
    return std::all_of(label.begin(), label.end(), [](const QString &l) { return l.isEmpty(); });
}

// Postcode and place on one line, two blanks apart as the post office asks.
QString postcodeAndPlace(const QString &postcode, const QString &place)
{
    const QString code = postcode.trimmed(), town = place.trimmed();
    // When either part is missing the other stands alone, trimmed, with no blanks added.
    if (code.isEmpty() || town.isEmpty())
        return code + town;
    return code + QStringLiteral("  ") + town;
}

QString joinWords(std::initializer_list<QString> words)
{
    // Blank words are dropped and the rest trimmed, so street "Kerkstraat", number "12" and an
    // empty addition give "Kerkstraat 12" with no trailing blank.
    QStringList kept;
    for (const QString &w : words)
        if (!w.trimmed().isEmpty())
            kept << w.trimmed();
    return kept.join(QLatin1Char(' '));
}

// ---- CSV ----------------------------------------------------------------------

struct CsvTable {
    std::vector<QStringList> rows;
    // Zero means every quote was closed.
    int unclosedQuoteLine = 0; // 1-based line of a quote that is never closed
};

// The separator of the first line with text: the most frequent of tab,
// semicolon and comma outside quotes; a single column has none and reads the
// same with any.
QChar detectSeparator(const QString &text)
{
    int tabs = 0, semicolons = 0, commas = 0;
    bool inQuotes = false, seen = false;
    // Everything inside quotes, line breaks included, is skipped. Line breaks before any text are
    // skipped too, because seen is set only after a character that is not a break. For
    // "Naam;Adres,Nr" one semicolon ties one comma and the semicolon wins; a tab wins any tie it
    // is part of, provided there is one.
    for (const QChar c : text) {
        const bool lineBreak = c == u'\n' || c == u'\r';
        if (c == u'"')
            inQuotes = !inQuotes;
        else if (inQuotes)
            continue;
        else if (lineBreak && seen)
            break;
        else if (c == u'\t')
            ++tabs;
        else if (c == u';')
            ++semicolons;
        else if (c == u',')
            ++commas;
        seen = seen || !lineBreak;
    }
    if (tabs >= semicolons && tabs >= commas && tabs > 0)
        return u'\t';
    if (semicolons >= commas && semicolons > 0)
        return u';';
    return u',';
}

// Quoted fields may hold separators, line breaks and doubled quotes; a quote
// inside an unquoted field is an ordinary character.
CsvTable parseCsv(const QString &text, QChar separator)
{
    CsvTable table;
    QStringList row;
    QString field;
    bool inQuotes = false;
    // Lets a field contain only one quoted section; a second quote after the closing one is kept
    // as an ordinary character.
    bool quotedField = false; // this field began with a quote
    // Counts physical lines for the unclosed-quote message; a CR LF pair counts once.
    int line = 1;
    int quoteLine = 0;
    const qsizetype n = text.size();
    const auto endField = [&] {
        row << field;
        field.clear();
        quotedField = false;
    };
    const auto endRow = [&] {
        endField();
        table.rows.push_back(row);
        row.clear();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const bool lineBreak = c == u'\n' || c == u'\r';
        if (lineBreak) {
            // A CR LF pair is consumed as one break so it cannot end two rows.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            ++line;
        }
        if (inQuotes) {
            if (c == u'"') {
                // Inside quotes a doubled quote adds one quote character; a single one closes the
                // quotes, and any text that follows before the separator is appended to the same
                // field.
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                // Breaks inside a quoted field, CR LF included, become a single '\n', which
                // toLabel later splits into separate lines.
                field += lineBreak ? QChar(u'\n') : c;
            }
            continue;
        }
        // Every break outside quotes ends a row, so an empty line yields a row holding one empty
        // field; csvAddresses drops such rows.
        if (lineBreak) {
            endRow();
        } else if (c == separator) {
            endField();
        } else if (c == u'"' && !quotedField && field.trimmed().isEmpty()) {
            field.clear();
            inQuotes = quotedField = true;
            quoteLine = line;
        } else {
            field += c;
        }
    }
    // On an unclosed quote the table is returned as far as it got; the caller uses only the line
    // number.
    if (inQuotes) {
        table.unclosedQuoteLine = quoteLine;
        return table;
    }
    // Emits a last row that lacks a trailing break; after a final break everything is empty, so no
    // extra blank row appears, but a closing "" still yields a row with one empty field.
    if (quotedField || !field.isEmpty() || !row.isEmpty())
        endRow();
    return table;
}

enum class Column {
    Name, FirstName, Infix, LastName, Company, Street, HouseNumber, Addition, Street2,
    Postcode, Place, Country,
};

// Header names as address books and Dutch spreadsheets write them, compared
// without case, blanks or punctuation.
std::optional<Column> columnOf(const QString &header)
{
    // Only letters and digits are kept, lower-cased, so "Post code" and "POSTCODE" both become
    // "postcode" and "T.a.v." becomes "tav".
    QString key;
    for (const QChar c : header)
        if (c.isLetterOrNumber())
            key += c.toLower();
    struct Known {
        const char *name;
        Column column;
    };
    // Combined postcode-and-place headers map to Place, so the postcode column stays absent and
    // postcodeAndPlace returns the combined text as it is.
    static const Known kKnown[] = {
        {"naam", Column::Name}, {"name", Column::Name}, {"volledigenaam", Column::Name},
        {"fullname", Column::Name}, {"displayname", Column::Name},
        {"weergavenaam", Column::Name}, {"contactpersoon", Column::Name},
        {"ontvanger", Column::Name}, {"tav", Column::Name},
        {"voornaam", Column::FirstName}, {"firstname", Column::FirstName},
        {"givenname", Column::FirstName}, {"roepnaam", Column::FirstName},
        {"voorletters", Column::FirstName},
        {"tussenvoegsel", Column::Infix}, {"tussenvoegsels", Column::Infix},
        {"middlename", Column::Infix},
        {"achternaam", Column::LastName}, {"lastname", Column::LastName},
        {"familyname", Column::LastName}, {"surname", Column::LastName},
        {"bedrijf", Column::Company}, {"bedrijfsnaam", Column::Company},
        {"organisatie", Column::Company}, {"company", Column::Company},
        {"organization", Column::Company}, {"organisation", Column::Company},
        {"firma", Column::Company},
        {"adres", Column::Street}, {"address", Column::Street}, {"straat", Column::Street},
        {"street", Column::Street}, {"straatnaam", Column::Street},
        {"straatenhuisnummer", Column::Street}, {"adresregel1", Column::Street},
        {"address1", Column::Street}, {"addressline1", Column::Street},
        {"homestreet", Column::Street},
        {"huisnummer", Column::HouseNumber}, {"huisnr", Column::HouseNumber},
        {"nr", Column::HouseNumber}, {"housenumber", Column::HouseNumber},
        {"toevoeging", Column::Addition}, {"huisnummertoevoeging", Column::Addition},
        {"adresregel2", Column::Street2}, {"address2", Column::Street2},
        {"addressline2", Column::Street2},
        {"postcode", Column::Postcode}, {"zip", Column::Postcode}, {"zipcode", Column::Postcode},
        {"postalcode", Column::Postcode},
        {"plaats", Column::Place}, {"woonplaats", Column::Place}, {"stad", Column::Place},
        {"city", Column::Place}, {"town", Column::Place}, {"plaatsnaam", Column::Place},
        {"gemeente", Column::Place}, {"postcodewoonplaats", Column::Place},
        {"postcodeplaats", Column::Place}, {"postcodeenwoonplaats", Column::Place},
        {"land", Column::Country}, {"country", Column::Country},
        {"landregio", Column::Country}, {"countryregion", Column::Country},
    };
    for (const Known &known : kKnown)
        if (key == QLatin1String(known.name))
            return known.column;
    return std::nullopt;
}

AddressFile csvAddresses(const QString &text, const QString &fileName)
{
    AddressFile result;
    // The separator is judged from the first line with text and then used for the whole file.
    const CsvTable table = parseCsv(text, detectSeparator(text));
    if (table.unclosedQuoteLine > 0) {
        result.error = QStringLiteral("In het bestand %1 wordt het aanhalingsteken op regel %2")
                           .arg(quoted(fileName))
                           .arg(table.unclosedQuoteLine)
                       + kLineBreak + QStringLiteral("nergens gesloten. Er is niets afgedrukt.");
        return result;
    }

    // Blank rows (empty lines, rows of separators) hold no address, also
    // before the header.
    std::vector<QStringList> rows;
    // A row counts only if at least one cell has non-blank text.
    for (const QStringList &row : table.rows)
        if (std::any_of(row.begin(), row.end(), [](const QString &c) { return !c.trimmed().isEmpty(); }))
            rows.push_back(row);

    // A first row with a known column name is a header; the first column of
    // each kind counts.
    std::array<int, size_t(Column::Country) + 1> at;
    // Each slot holds the column index for that kind, or -1 when no header names it.
    at.fill(-1);
    bool header = false;
    if (!rows.empty()) {
        const QStringList &first = rows.front();
        // Only the first row is examined, and one recognised name makes it a header; a later
        // column of a kind already found is ignored.
        for (int c = 0; c < int(first.size()); ++c)
            if (const auto column = columnOf(first[c]); column && at[size_t(*column)] < 0) {
                at[size_t(*column)] = c;
                header = true;
            }
    }

    for (size_t r = header ? 1 : 0; r < rows.size(); ++r) {
        const QStringList &row = rows[r];
        const auto cell = [&](Column column) {
            const int c = at[size_t(column)];
            // An absent column, or a row shorter than the header, gives an empty cell.
            return c >= 0 && c < int(row.size()) ? row[c] : QString();
        };
        AddressLines label;
        if (header) {
            // A whole-name column is preferred; without a non-blank one the name is built from
            // first name, infix and last name.
            QString name = cell(Column::Name);
            if (name.trimmed().isEmpty())
                name = joinWords({cell(Column::FirstName), cell(Column::Infix),
                                  cell(Column::LastName)});
            // Parts in label order: name, company, street with number and addition, second address
            // line, postcode with place, country; empty ones vanish in toLabel.
            label = toLabel({name, cell(Column::Company),
                             joinWords({cell(Column::Street), cell(Column::HouseNumber),
                                        cell(Column::Addition)}),
                             cell(Column::Street2),
                             postcodeAndPlace(cell(Column::Postcode), cell(Column::Place)),
                             cell(Column::Country)});
        } else {
            // Without a header the first five cells become the lines in order; further columns are
            // ignored.
            label = toLabel(row.mid(0, 5));
        }
        // A row whose cells are all blank after trimming yields no label and is skipped without a
        // count.
        if (!isEmpty(label))
            result.addresses.push_back(label);
    }
    return result;
}

// ---- vCard --------------------------------------------------------------------

struct VProperty {
    QString name;       // upper case, without group
    QStringList params; // upper case, as written: "TYPE=HOME,PREF", "HOME", "CHARSET=UTF-8"
    QString value;
};

bool hasParam(const VProperty &p, const QString &wanted)
{
    for (const QString &param : p.params) {
        // Looks at the text after the last '=', so both "TYPE=HOME,PREF" and a bare "HOME" match.
        // Parameters are stored upper case, so wanted must be upper case too.
        const QString value = param.section(QLatin1Char('='), -1);
        for (const QString &v : value.split(QLatin1Char(',')))
            if (v.trimmed().remove(QLatin1Char('"')) == wanted)
                return true;
    }
    return false;
}

QString paramValue(const VProperty &p, const QString &key)
{
    for (const QString &param : p.params)
        if (param.section(QLatin1Char('='), 0, 0).trimmed() == key)
            return param.section(QLatin1Char('='), 1).trimmed().remove(QLatin1Char('"'));
    return {};
}

bool isQuotedPrintable(const QString &head)
{
    // Matches anywhere in the head, so both "ENCODING=QUOTED-PRINTABLE" and a bare
    // "QUOTED-PRINTABLE" parameter count.
    return head.contains(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive);
}

// Unfolds the lines: a line starting with a blank continues the one before;
// in version 2.1 a quoted-printable value ending in "=" continues too.
QStringList logicalLines(const QString &text)
{
    QStringList lines;
    // All break styles become '\n' before splitting, so folding sees one kind of line.
    const QStringList physical = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                     .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                     .split(QLatin1Char('\n'));
    for (const QString &line : physical) {
        if (!lines.isEmpty()) {
            QString &last = lines.last();
            const QString head = last.section(QLatin1Char(':'), 0, 0);
            // Checked before blank-folding: the next line is appended whole, because in a
            // quoted-printable value a leading blank is data. The head is the text before the
            // first colon of the line built so far.
            if (isQuotedPrintable(head) && last.endsWith(QLatin1Char('='))) {
                last.chop(1);
                last += line;
                continue;
            }
            if (line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char('\t'))) {
                // Removes exactly one leading blank or tab, the fold marker.
                last += line.mid(1);
                continue;
            }
        }
        lines << line;
    }
    return lines;
}

QByteArray fromQuotedPrintable(const QString &value)
{
    // Characters outside ASCII pass through as their UTF-8 bytes, to be decoded again with the
    // declared charset.
    const QByteArray in = value.toUtf8();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        // An '=' needs two more characters after it; "=C3=A9" gives the bytes C3 A9. An '='
        // without two hex digits after it is kept as it is.
        if (in[i] == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int byte = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(byte);
                i += 2;
                continue;
            }
        }
        out += in[i];
    }
    return out;
}

std::optional<VProperty> parseProperty(const QString &line)
{
    // The value starts at the first colon outside a quoted parameter value.
    bool inQuotes = false;
    // Colons inside quoted parameter values are skipped; a line without any other colon is no
    // property.
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"')
            inQuotes = !inQuotes;
        else if (line[i] == u':' && !inQuotes) {
            colon = i;
            break;
        }
    }
    if (colon < 0)
        return std::nullopt;
    const QStringList head = line.left(colon).split(QLatin1Char(';'));
    VProperty p;
    // A group prefix such as "item1." before the name is dropped.
    p.name = head.front().section(QLatin1Char('.'), -1).trimmed().toUpper();
    for (qsizetype i = 1; i < head.size(); ++i)
        p.params << head[i].trimmed().toUpper();
    p.value = line.mid(colon + 1);
    // Quoted-printable values are decoded to bytes and then read in the property's CHARSET; other
    // values stay as written, still escaped and untrimmed.
    if (isQuotedPrintable(line.left(colon)) || paramValue(p, QStringLiteral("ENCODING")) == QLatin1String("QUOTED-PRINTABLE"))
        p.value = decodeCharset(fromQuotedPrintable(p.value), paramValue(p, QStringLiteral("CHARSET")));
    return p;
}

QString unescape(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash before n or N gives a line break; before any other character it yields that
        // character, so "\;" gives ";" and "\\" gives "\". A backslash at the very end is kept.
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            out += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
        } else {
            out += value[i];
        }
    }
    return out;
}

// The components of a structured value (N, ADR), split at unescaped semicolons.
QStringList components(const QString &value)
{
    QStringList parts;
    QString part;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Escape pairs are copied whole so that "\;" does not split; each part is unescaped only
        // after splitting. At least one part always comes back, even for an empty value.
        if (value[i] == u'\\' && i + 1 < value.size()) {
            part += value[i];
            part += value[++i];
        } else if (value[i] == u';') {
            parts << unescape(part);
            part.clear();
        } else {
            part += value[i];
        }
    }
    parts << unescape(part);
    return parts;
}

struct Card {
    // Raw property values as read; FN, N and ORG keep the last one seen on the card, while ADR
    // keeps every one.
    QString fn, n, org;
    std::vector<VProperty> adr;
};

// The home address, else the preferred one, else the first.
const VProperty *chosenAddress(const Card &card)
{
    // The pointer points into card.adr and is valid only while that card lives.
    for (const VProperty &a : card.adr)
        if (hasParam(a, QStringLiteral("HOME")))
            return &a;
    for (const VProperty &a : card.adr)
        if (hasParam(a, QStringLiteral("PREF")) || !paramValue(a, QStringLiteral("PREF")).isEmpty())
            return &a;
    return card.adr.empty() ? nullptr : &card.adr.front();
}

std::optional<AddressLines> cardLabel(const Card &card)
{
    const VProperty *adr = chosenAddress(card);
    if (!adr)
        return std::nullopt;
    QStringList a = components(adr->value);
    // Padding to seven parts lets a short ADR value be indexed without bounds checks.
    while (a.size() < 7)
        a << QString();
    // Post box, extended address, street, place, region, postcode, country.
    const QStringList address{a[2], a[1], a[0], postcodeAndPlace(a[5], joinWords({a[3], a[4]})),
                              a[6]};
    // An address whose parts are all blank gives no label; the caller counts the card as having no
    // address.
    if (isEmpty(toLabel(address)))
        return std::nullopt;

    // The name comes from FN, then from N as prefix, given, additional, family and suffix, then
    // from the first ORG component; when all are empty the label holds only the address.
    QString name = unescape(card.fn).trimmed();
    if (name.isEmpty()) {
        QStringList n = components(card.n);
        while (n.size() < 5)
            n << QString();
        // Family, given, additional, prefixes, suffixes.
        name = joinWords({n[3], n[1], n[2], n[0], n[4]});
    }
    if (name.isEmpty())
        name = components(card.org).front();
    // The name goes first; with five address lines as well, the sixth line joins the fifth in
    // toLabel.
    return toLabel(QStringList{name} + address);
}

AddressFile vcardAddresses(const QString &text, const QString &fileName)
{
    AddressFile result;
    std::optional<Card> card;
    int cards = 0;
    // Closes the open card, if any: counts it, then keeps its label or adds to withoutAddress.
    const auto endCard = [&] {
        if (!card)
            return;
        ++cards;
        if (const auto label = cardLabel(*card))
            result.addresses.push_back(*label);
        else
            ++result.withoutAddress;
        card.reset();
    };
    for (const QString &line : logicalLines(text)) {
        const auto property = parseProperty(line);
        if (!property)
            continue;
        // Upper-cased and trimmed only for comparing BEGIN and END values; the stored values stay
        // as written.
        const QString value = property->value.trimmed().toUpper();
        if (property->name == QLatin1String("BEGIN") && value == QLatin1String("VCARD")) {
            endCard();  // a card without its end still counts
            card.emplace();
        } else if (property->name == QLatin1String("END") && value == QLatin1String("VCARD")) {
            endCard();
        } else if (card) {
            if (property->name == QLatin1String("FN"))
                card->fn = property->value;
            else if (property->name == QLatin1String("N"))
                card->n = property->value;
            else if (property->name == QLatin1String("ORG"))
                card->org = property->value;
            else if (property->name == QLatin1String("ADR"))
                card->adr.push_back(*property);
        }
    }
    // A last card whose END line is missing still counts.
    endCard();
    // Given only when cards were found but none had a postal address; a file without cards is left
    // to parseAddressData's general no-addresses message.
    if (result.addresses.empty() && cards > 0)
        result.error = QStringLiteral("Het bestand %1 bevat geen adressen:").arg(quoted(fileName))
                       + kLineBreak
                       + (cards == 1 ? QStringLiteral("de contactpersoon heeft geen postadres.")
                                     : QStringLiteral("geen van de %1 contactpersonen heeft een "
                                                      "postadres.")
                                           .arg(cards));
    return result;
}

bool isVCard(const QString &text)
{
    // Leading whitespace and letter case do not matter.
    return text.trimmed().startsWith(QLatin1String("BEGIN:VCARD"), Qt::CaseInsensitive);
}

} // namespace

AddressFile parseAddressData(const QByteArray &data, const QString &fileName)
{
    AddressFile result;
    const std::optional<QString> text = decodeText(data);
    if (!text) {
        result.error = QStringLiteral("Het bestand %1 is geen tekstbestand.").arg(quoted(fileName))
                       + kLineBreak
                       + QStringLiteral("Kies een CSV-bestand (uit een spreadsheet) of een")
                       + kLineBreak + QStringLiteral("vCard-bestand (.vcf) met adressen.");
        return result;
    }
    result = isVCard(*text) ? vcardAddresses(*text, fileName) : csvAddresses(*text, fileName);
    // Reached only when the reader reported no error of its own.
    if (result.ok() && result.addresses.empty())
        result.error = QStringLiteral("Het bestand %1 bevat geen adressen.").arg(quoted(fileName));
    if (result.ok() && result.addresses.size() > size_t(kMaxAddresses))
        result.error = QStringLiteral("Het bestand %1 bevat %2 adressen; er kunnen er ten hoogste")
                           .arg(quoted(fileName))
                           .arg(result.addresses.size())
                       + kLineBreak
                       + QStringLiteral("%1 (%2 vellen) tegelijk worden afgedrukt. Verdeel de adressen")
                             .arg(kMaxAddresses)
                             .arg(kMaxAddresses / 21)
                       + kLineBreak + QStringLiteral("over meer bestanden.");
    // An error and a list never come back together, so callers can print whatever addresses they
    // get.
    if (!result.ok())
        result.addresses.clear();
    return result;
}

AddressFile readAddressFile(const QString &path)
{
    const QFileInfo info(path);
    // Messages use the bare file name, or the whole path when the path has no file-name part.
    const QString name = info.fileName().isEmpty() ? path : info.fileName();
    AddressFile result;
    if (!info.exists()) {
        result.error = QStringLiteral("Het bestand %1 bestaat niet.").arg(quoted(path));
        return result;
    }
    if (info.isDir()) {
        result.error = QStringLiteral("%1 is een map, geen adresbestand.").arg(quoted(path));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Het bestand %1 kan niet worden gelezen.").arg(quoted(name));
        return result;
    }
    // The size is checked after opening and before reading, so an oversized file is never loaded.
    if (file.size() > kMaxFileSize) {
        result.error = QStringLiteral("Het bestand %1 is te groot voor een adreslijst").arg(quoted(name))
                       + kLineBreak + QStringLiteral("(meer dan 64 MB).");
        return result;
    }
    const QByteArray data = file.readAll();
    // A failure during reading is reported even if part of the data arrived.
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("Het bestand %1 kan niet worden gelezen.").arg(quoted(name));
        return result;
    }
    return parseAddressData(data, name);
}

// Indices are 0-based; length is counted in QString units.
std::vector<int> addressesWithLongLines(const std::vector<AddressLines> &addresses)
{
    std::vector<int> found;
    for (size_t i = 0; i < addresses.size(); ++i)
        if (std::any_of(addresses[i].begin(), addresses[i].end(),
                        [](const QString &line) { return line.size() > kLabelLineLength; }))
            found.push_back(int(i));
    return found;
}

QString longLinesMessage(const std::vector<AddressLines> &addresses,
                         const std::vector<int> &longOnes)
{
    const int count = int(longOnes.size());
    // Singular and plural wordings are chosen by the count.
    QString text = (count == 1 ? QStringLiteral("1 adres heeft")
                               : QStringLiteral("%1 adressen hebben").arg(count))
                   + QStringLiteral(" een regel van meer dan %1 tekens,").arg(kLabelLineLength)
                   + kLineBreak + QStringLiteral("die buiten het etiket wordt gedrukt:") + kLineBreak;
    for (int i = 0; i < count && i < kLongLinesListed; ++i) {
        const AddressLines &address = addresses[size_t(longOnes[size_t(i)])];
        QString longest;
        // The longest line is shown; among lines of equal length the first one is kept.
        for (const QString &line : address)
            if (line.size() > longest.size())
                longest = line;
        text += kLineBreak
                + QStringLiteral("adres %1 (%2): %3").arg(longOnes[size_t(i)] + 1).arg(address[0], longest);
    }
    if (count > kLongLinesListed)
        text += kLineBreak + QStringLiteral("en nog %1 andere.").arg(count - kLongLinesListed);
    return text;
}

} // namespace vello
