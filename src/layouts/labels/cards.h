#pragma once

namespace vello {

class PageDevice;
class Picture;

// Option 26: two greeting cards on a portrait sheet, each the photo in a
// double-lined frame with a stored greeting picture beside it: the upper card
// with `blauw`, the lower with `rood`.
void printChristmasCards(PageDevice &dev, const Picture &photo, const Picture &blauw,
                         const Picture &rood);

// Option 27: four postcard address sides, landscape, on the rectangles where
// the four-postcard photo sheet puts its photos, so they land on its back.
void printPostcardBacks(PageDevice &dev, const Picture &backSide);

// The stored greeting pictures and the postcard back (150 x 330, 150 x 330,
// 512 x 335 pixels).
const Picture &kerstblauw();
const Picture &kerstrood();
const Picture &backSide();

} // namespace vello
