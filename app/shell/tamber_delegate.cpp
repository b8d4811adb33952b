/*
 * Turns a wish to close or quit into a signal, with a question first where work would stop.
 * Closing just hides the window while folders are watched and a tray icon can bring it back;
 * otherwise it is handled as quitting. A running batch is asked about before watching, so at most
 * one question appears.
 */
#include "shell/tamber_delegate.h"

namespace velmora {

TamberDelegate::TamberDelegate(TamberModel& model, Prompter& prompter, std::function<bool()> hasTray)
    : model_(model), prompter_(prompter), hasTray_(std::move(hasTray)) {}

void TamberDelegate::requestClose() {
  if (model_.state().watchEnabled && hasTray_()) {
    emit hideWindow();
  } else {
    requestQuit();
  }
}

void TamberDelegate::requestQuit() {
  if (model_.state().engineBusy) {
    askAboutBatch();
  } else if (model_.state().watchEnabled) {
    askAboutWatching();
  } else {
    emit quit();
  }
}

void TamberDelegate::askAboutBatch() {
  prompter_.ask(
      {.title = "Quit while a batch is running?",
       .text = "Finished clips are kept. Quitting ends the clip in progress without saving it. Your original "
               "footage is never changed.",
       .buttons = {"Stop and quit", "Keep compressing"},
       .answered = [this](const Answer& answer) {
         if (answer.button != 0) return;
         // The batch may have ended while the question was open.
         if (model_.state().engineBusy) model_.send("cancel");
         emit quit();
       }});
}

void TamberDelegate::askAboutWatching() {
  // The values are positions in `buttons`; Cancel, at 2, matches neither and changes nothing.
  enum Button { KeepWatching, Quit };
  prompter_.ask({.title = "Keep watching for new footage?",
                 .text = "Your watch folders are only watched while Velmora runs.",
                 .buttons = {"Keep watching", "Quit", "Cancel"},
                 .answered = [this](const Answer& answer) {
                   if (answer.button == Quit) emit quit();
                   if (answer.button == KeepWatching) emit hasTray_() ? hideWindow() : minimizeWindow();
                 }});
}

}  // namespace velmora
