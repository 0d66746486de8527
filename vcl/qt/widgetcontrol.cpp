// Where a control's widget lies on its form.
#include "vcl/qt/widgetcontrol.h"

#include <QHBoxLayout>

#include "vcl/qt/formwidget.h"

void PlaceWidget(QWidget& widget, FormWindow& form) {
  widget.setParent(static_cast<FormWidget&>(form).Client());
}

void FillClientWith(QWidget& widget, bool fill) {
  QWidget* client = widget.parentWidget();
  delete client->layout();
  if (fill) {
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&widget);
    // The layout acts once the form shows; the control has its size from now on.
    widget.setGeometry(client->rect());
  }
}
