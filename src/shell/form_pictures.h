#pragma once
// The pictures that are design data of the forms (not in the resource library), drawn by the
// program: the advice box's two pages, the newsletter envelope, the About box's emblem and the
// Memory result pictures.
#include <QImage>

// Page 0 "Color" (a screen with colour bars) and page 1 "640x480" (a small screen); another
// page gives an empty picture.
QImage AdvicePicture(int page);
QImage NewsletterPicture();
QImage AboutPicture();
// The won (green) or lost (red) mark of the Memory result.
QImage MemoryResultPicture(bool won);
