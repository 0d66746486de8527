// Conversions between the class library's types and Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

#include "vcl/types.h"

inline QString ToQString(const String& text) {
  return QString::fromStdU16String(text);
}
inline String FromQString(const QString& text) {
  return text.toStdU16String();
}

inline QRect ToQRect(const TRect& rect) {
  return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}
inline TRect FromQRect(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Scheme colours come from the palette of the widget they are drawn on.
QColor ToQColor(TColor color, const QPalette& palette);

// The named font, or the desktop's interface font for DesktopFontName, at the font's pixel
// height.
QFont ToQFont(const TFont& font);
