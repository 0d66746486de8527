// Conversions between the class library's types and Qt's, for the library's own sources.
#pragma once

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QString>

#include "graphics.h"

inline QString ToQString(const String& text) {
  return QString::fromStdU16String(text);
}
inline String FromQString(const QString& text) {
  return text.toStdU16String();
}

inline QRect ToQRect(const TRect& rect) {
  return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

// Scheme colours come from the palette of the widget they are drawn on.
QColor ToQColor(TColor color, const QPalette& palette);

// The desktop's interface font at the font's pixel height.
QFont ToQFont(const TFont& font);

template <class Paint>
void TCanvas::WithPainter(Paint paint) {
  if (painter_) {
    paint(*painter_);
  } else if (image_ && !image_->isNull()) {
    QPainter painter(image_);
    paint(painter);
  }
}

// Tells assistive technology of a change to a widget, or to its child at that index, while some
// is listening, so that it costs nothing otherwise.
inline void Announce(QObject* widget, QAccessible::Event type, int child = -1) {
  if (QAccessible::isActive()) {
    QAccessibleEvent event(widget, type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
  }
}

// What assistive technology sees of the library's own widgets: null for any other object.
QAccessibleInterface* AccessibleGrid(QObject* object);
QAccessibleInterface* AccessibleImage(QObject* object);

// Every call from the library into a handler goes through here, so that no exception crosses
// Qt's event loop: an error the handler lets through goes to the application's error display.
void ShowHandlerError(const std::exception& error);

template <class Handler>
void RunHandler(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowHandlerError(error);
  } catch (...) {
    ShowHandlerError(Exception(u"Unknown error"));
  }
}
