// Reading the BMP format, checked against its own header before it is decoded.
#pragma once

#include <QImage>

#include "vcl/sysutils.h"

// The picture in FileName as an opaque image; an empty file gives a null image.
// Raises EFOpenError, EReadError or EInvalidGraphic.
QImage ReadBmpFile(const String& FileName);
