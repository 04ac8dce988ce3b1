#pragma once

namespace vello {

class PageDevice;
class Picture;

// The stored drawing of a colour-banded resistor (500 x 181 pixels).
Picture e12Picture();

// Option 42: the E-12 series from 1 Ohm to 820 MOhm with their colour bands,
// in nine groups of twelve lines under a title and the explanatory drawing.
void WeerstandsKaart(PageDevice &dev, const Picture &e12);

} // namespace vello
