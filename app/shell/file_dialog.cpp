/*
 * Opens a file dialog for a FileQuestion and passes the chosen paths to a callback, without
 * blocking the caller. askForFiles creates the dialog, has setKind and extendOwnDialog fit it to
 * the question, ties it to the focused window and shows it. The dialog deletes itself on closing,
 * or goes earlier along with its owner.
 */
#include "shell/file_dialog.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QWindow>

#include "shell/dialog_theme.h"

namespace velmora {
namespace {

void setKind(QFileDialog& dialog, const FileQuestion& question) {
  switch (question.kind) {
    case FileQuestion::File: dialog.setFileMode(QFileDialog::ExistingFile); break;
    case FileQuestion::Files: dialog.setFileMode(QFileDialog::ExistingFiles); break;
    case FileQuestion::Folders:
    case FileQuestion::Folder:
      dialog.setFileMode(QFileDialog::Directory);
      dialog.setOption(QFileDialog::ShowDirsOnly);
      break;
    case FileQuestion::NewFile:
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      // Added to a name typed without a suffix: if "report.pdf" was proposed, "final" becomes
      // "final.pdf".
      dialog.setDefaultSuffix(QFileInfo(question.start).suffix());
      break;
  }
}

// Adds what QFileDialog has no setting for. A desktop's dialog has none of these widgets, and stays as it is.
void extendOwnDialog(QFileDialog& dialog, const FileQuestion& question) {
  auto* const grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;
  themeOwnDialog(dialog);
  // rowCount() is the first free row, and -1 stretches the label across the remaining columns.
  if (!question.message.isEmpty()) grid->addWidget(new QLabel(question.message), grid->rowCount(), 0, 1, -1);
  if (question.kind != FileQuestion::Folders) return;
  // Directory mode allows one folder at a time, so multiple selection is set on both views
  // directly.
  for (const char* name : {"listView", "treeView"}) {
    if (auto* const view = dialog.findChild<QAbstractItemView*>(name)) {
      view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
  }
}

}  // namespace

void askForFiles(const FileQuestion& question, QObject* owner,
                 std::function<void(const QStringList&)> chosen) {
  auto* const dialog = new QFileDialog(nullptr, question.title, question.start, question.filter);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setModal(true);
  // Must come before extendOwnDialog, because setFileMode resets the selection mode of the views.
  setKind(*dialog, question);
  if (!question.verb.isEmpty()) dialog->setLabelText(QFileDialog::Accept, question.verb);
  extendOwnDialog(*dialog, question);

  // The dialog has no parent to delete it. With the dialog as context, this connection ends if the
  // dialog goes first, so it is not deleted twice.
  QObject::connect(owner, &QObject::destroyed, dialog, [dialog] { delete dialog; });
  QObject::connect(dialog, &QDialog::accepted, owner, [dialog, chosen = std::move(chosen)] {
    if (const QStringList paths = dialog->selectedFiles(); !paths.isEmpty()) chosen(paths);
  });
  dialog->winId();  // makes the window, so that it can be tied to the one that asks
  // windowHandle() would be null without the winId call above.
  dialog->windowHandle()->setTransientParent(QGuiApplication::focusWindow());
  dialog->show();
}

}  // namespace velmora
