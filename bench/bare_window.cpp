// The yardsticks: a bare Qt window of the main window's size, and nothing else; with the
// argument "caption", the same window with one push button with a caption, which is what it
// costs a window to show any text at all.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("bare");
  window.resize(535, 446);
  if (argc > 1 && std::strcmp(argv[1], "caption") == 0) {
    auto* button = new QPushButton(QString::fromUtf8("Просмотреть"), &window);
    button->setGeometry(8, 136, 97, 65);
  }
  window.show();
  return QApplication::exec();
}
