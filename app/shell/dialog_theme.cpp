/*
 * Restyles a QFileDialog that is made of Qt widgets: its icons, colours, buttons, columns and
 * sidebar. themeOwnDialog runs the steps in turn. The helpers look up the dialog's inner widgets
 * by object name or type and pass over those they do not find. Colours come from PrintPalette, and
 * icons from tintedIcon.
 */
#include "shell/dialog_theme.h"

#include <QAbstractButton>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QSplitter>
#include <QTreeView>

#include "model/catalogues.h"
#include "platform/volumes.h"
#include "shell/icons.h"
#include "shell/palette.h"

namespace velmora {
namespace {

QIcon iconOf(const char* name, QColor color = PrintPalette::dim) {
  // Twice the 16 pixels that the style sheet gives icons in lists, which leaves detail for
  // high-density screens.
  return QPixmap::fromImage(tintedIcon(name, color, {32, 32}));
}

// A QObject so that the dialog can own it: as its last child it outlives the model that asks it for icons.
class FileIcons : public QObject, public QFileIconProvider {
 public:
  using QObject::QObject;

  QIcon icon(IconType type) const override {
    // Types other than File and Folder, such as Computer or Network, get the drive icon.
    return type == File ? file_ : type == Folder ? folder_ : drive_;
  }
  QIcon icon(const QFileInfo& entry) const override {
    // Folders are tested first, so one whose name ends like a clip's still looks like a folder.
    return entry.isDir() ? folder_ : hasRawExtension(entry.fileName()) ? clip_ : file_;
  }

 private:
  // Drawn once with the provider, so that listing a long folder does not render an SVG for each
  // entry.
  const QIcon drive_ = iconOf("hdd"), folder_ = iconOf("folder-fill"), file_ = iconOf("file-earmark"),
              clip_ = iconOf("film", PrintPalette::accent);
};

// The one arg call fills %1 to %6 in order: paper, raised, a lighter raised, ink, dim and accent.
// A new colour must keep its place in both lists.
QString styleSheet() {
  return QString(R"(
      QAbstractItemView, QLineEdit { background: %1; border: 1px solid %3; border-radius: 6px; padding: 4px; }
      QAbstractItemView { outline: 0; qproperty-iconSize: 16px 16px; }
      QAbstractItemView::item { height: 26px; }
      QAbstractItemView::item:selected { background: %3; color: %4; }
      QHeaderView, QHeaderView::section { background: %1; border: 0; color: %5; padding: 2px 4px; }
      QPushButton, QComboBox { background: %2; border: 1px solid %3; border-radius: 6px; padding: 5px 12px; }
      QComboBox::drop-down, QToolButton { border: 0; border-radius: 6px; padding: 4px; }
      QPushButton:hover, QToolButton:hover, QToolButton:checked { background: %3; }
      QPushButton:default:enabled { background: %6; border-color: %6; color: %1; font-weight: 600; }
      QLineEdit:focus, QPushButton:focus, QComboBox:focus { border-color: %6; }
      QSplitter::handle { background: none; })")
      .arg(PrintPalette::paper.name(), PrintPalette::raised.name(), PrintPalette::raised.lighter(150).name(),
           PrintPalette::ink.name(), PrintPalette::dim.name(), PrintPalette::accent.name());
}

void replaceButtonIcons(const QFileDialog& dialog) {
  static constexpr std::pair<const char*, const char*> ICONS[] = {
      {"backButton", "chevron-left"}, {"forwardButton", "chevron-right"},
      {"toParentButton", "arrow-up"}, {"newFolderButton", "folder-plus"},
      {"listModeButton", "grid"},     {"detailModeButton", "list-ul"}};
  // Clears the buttons first, so those without an entry in ICONS end up with no icon. After the
  // loop below, it would wipe the new ones too.
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) button->setIcon({});
  for (const auto& [name, icon] : ICONS) {
    if (auto* const button = dialog.findChild<QAbstractButton*>(name)) button->setIcon(iconOf(icon));
  }
}

void widenNames(QFileDialog& dialog) {
  // The file system model's columns are name, size, type and date, counted from 0.
  constexpr int TYPE_COLUMN = 2;
  dialog.resize(820, 520);
  if (auto* const splitter = dialog.findChild<QSplitter*>()) splitter->setSizes({160, 640});
  if (auto* const tree = dialog.findChild<QTreeView*>()) {
    tree->hideColumn(TYPE_COLUMN);
    // Otherwise the last column would take the spare width, which is meant for the names.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call without an index, which sets the mode of all columns and would undo
    // this one.
    tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  }
}

}  // namespace

void themeOwnDialog(QFileDialog& dialog) {
  dialog.setIconProvider(new FileIcons(&dialog));
  dialog.setStyleSheet(styleSheet());
  replaceButtonIcons(dialog);
  widenNames(dialog);

  QList<QUrl> places = dialog.sidebarUrls();
  const QUrl drives = QUrl::fromLocalFile(removableVolumesFolder());
  // Qt can restore the sidebar of an earlier dialog, so the drives folder may be in the list
  // already.
  if (!places.contains(drives)) places << drives;
  dialog.setSidebarUrls(places);
}

}  // namespace velmora
