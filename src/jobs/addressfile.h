#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace vello {

// The five lines of one address label, as the address dialog holds them.
using AddressLines = std::array<QString, 5>;

// What a label holds on one line.
inline constexpr int kLabelLineLength = 30;
// A file may fill at most 100 sheets of 21: every sheet of a print preview
// is held as a picture, so a larger list is refused rather than exhausting memory.
inline constexpr int kMaxAddresses = 2100;

// Addresses read from a spreadsheet export (CSV) or an address book (vCard).
// No widget: the address dialog and the command line share it.
struct AddressFile {
    std::vector<AddressLines> addresses;
    int withoutAddress = 0; // contact cards without a postal address, left out
    QString error;          // why nothing was read (Dutch); empty when read
    bool ok() const { return error.isEmpty(); }
};

// Reads the file at path. Every refusal (unreadable, not text, no address,
// an unclosed quote) comes back as error and no addresses.
AddressFile readAddressFile(const QString &path);
// The same on a file's contents; fileName only names it in messages.
AddressFile parseAddressData(const QByteArray &data, const QString &fileName);

// Addresses (0-based) with a line longer than a label holds.
std::vector<int> addressesWithLongLines(const std::vector<AddressLines> &addresses);
// The message that names them (how many, which), for asking whether to print anyway.
QString longLinesMessage(const std::vector<AddressLines> &addresses,
                         const std::vector<int> &longOnes);

} // namespace vello
