// The yardstick: a bare Qt window of the main window's size, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("bare");
  window.resize(535, 446);
  window.show();
  return QApplication::exec();
}
