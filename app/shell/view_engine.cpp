/*
 * Sets up one look for QML windows and for what Qt Widgets draws, and builds windows from QML in
 * the resources. The constructor applies the theme before a window can be made, because text
 * rendering and the controls' style affect only what is created or loaded later. Views then get
 * tinted icons through the image provider.
 */
#include "shell/view_engine.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QQmlComponent>
#include <QQuickImageProvider>
#include <QQuickStyle>
#include <stdexcept>

#include "shell/icons.h"
#include "shell/palette.h"

namespace velmora {
namespace {

// Serves image://icon/NAME/COLOUR, the colour in hexadecimal without its '#'.
class IconProvider : public QQuickImageProvider {
 public:
  IconProvider() : QQuickImageProvider(Image) {}

  // `play/ff8800` asks for the icon `play` in #ff8800; `size` must report the size of the image
  // returned.
  QImage requestImage(const QString& id, QSize* size, const QSize& requested) override {
    const QImage image = tintedIcon(id.section('/', 0, 0), QColor('#' + id.section('/', 1, 1)), requested);
    *size = image.size();
    return image;
  }
};

// For what Qt draws itself: the tray's menu, and file dialogs on a desktop that brings none.
QPalette widgetPalette() {
  QPalette palette(PrintPalette::raised, PrintPalette::panel);
  for (const auto role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
    palette.setColor(role, PrintPalette::ink);
    // Comes after the line above, which sets the role for all colour groups, the disabled one too.
    palette.setColor(QPalette::Disabled, role, PrintPalette::faint);
  }
  palette.setColor(QPalette::Base, PrintPalette::paper);
  palette.setColor(QPalette::AlternateBase, PrintPalette::panel);
  palette.setColor(QPalette::ToolTipBase, PrintPalette::raised);
  palette.setColor(QPalette::PlaceholderText, PrintPalette::faint);
  palette.setColor(QPalette::Highlight, PrintPalette::accent);
  palette.setColor(QPalette::HighlightedText, PrintPalette::paper);
  return palette;
}

void applyTheme() {
  QFont font("Inter");
  font.setPixelSize(13);
  font.setHintingPreference(QFont::PreferVerticalHinting);
  font.setStyleStrategy(QFont::NoSubpixelAntialias);
  QApplication::setFont(font);
  QApplication::setPalette(widgetPalette());
  QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
  // The style has to be set before Qt Quick Controls are loaded, so a second engine in the process
  // must not set it again.
  if (QQuickStyle::name() != "Basic") QQuickStyle::setStyle("Basic");
}

}  // namespace

ViewEngine::ViewEngine() {
  applyTheme();
  addImportPath(":/qt/qml");
  // The engine takes ownership of the provider.
  addImageProvider("icon", new IconProvider);
}

std::unique_ptr<QQuickWindow> ViewEngine::createWindow(const QString& module, const QString& type,
                                                       const QVariantMap& properties) {
  // `Velmora.Queue` and `Main` give Velmora/Queue/Main.qml below the import path. The module is
  // copied, because `replace` changes its text in place.
  QQmlComponent component(this,
                          QUrl("qrc:/qt/qml/" + QString(module).replace('.', '/') + '/' + type + ".qml"));
  QObject* const window = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
  if (!window) throw std::runtime_error(component.errorString().toStdString());
  return std::unique_ptr<QQuickWindow>(&dynamic_cast<QQuickWindow&>(*window));
}

}  // namespace velmora
