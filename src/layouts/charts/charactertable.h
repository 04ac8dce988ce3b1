#pragma once

#include <QString>

namespace vello {

class PageDevice;

// The character of a single-byte code in the Windows-1252 code page
// (128 is the euro sign); codes below 128 are ASCII.
QString windows1252Character(int code);

// Option 31: a framed cell for every code from 32 to 255, its number in grey
// and its character in green.
void printCharacterTable(PageDevice &dev);

} // namespace vello
