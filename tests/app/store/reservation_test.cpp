/*
 * Checks how an output name is claimed before anything is written to it. reserveOutput picks a
 * free name and returns a Reservation, which holds a marker file in the destination for as long as
 * it lives. The tests fill scratch folders with clashing files, let reservations end by leaving
 * their scope, and look at what remains.
 */
#include "store/reservation.h"

#include <QFileInfo>

#include "app/support/qt.h"
#include "support/errors.h"
#include "support/files.h"

namespace velmora {
namespace {

using support::error_of;
using support::qpath;
using testing::IsEmpty;

const OutputName STUDIO = {"/card/A001.nev", "detail"};

QString nameOf(const Reservation& reservation) { return QFileInfo(reservation.output()).fileName(); }

TEST(Reservation, TakesTheFirstNameThatCollidesWithNothing) {
  const struct {
    std::vector<std::string> existing;
    OutputName wanted;
    QString name;
  } cases[] = {
      {{}, STUDIO, "A001_VL-MQ.NEV"},
      {{}, {"/card/A.001.NEV", "max", "4K", "R3D"}, "A.001_VL-XLQ_4K.R3D"},
      {{"A001_VL-MQ.NEV", "a001_vl-mq_02.nev.json"}, STUDIO, "A001_VL-MQ_03.NEV"},
      {{"A001_VL-MQ.NEV.incomplete"}, STUDIO, "A001_VL-MQ_02.NEV"},
      {{"a001.nev"},
       {.source = "/card/A001.NEV", .profile = "detail", .label = "4K", .keepName = true},
       "A001_02.NEV"},
  };
  for (const auto& [existing, wanted, name] : cases) {
    const support::TempDir folder;
    for (const std::string& file : existing) support::write_text(folder / file, "x");
    EXPECT_EQ(nameOf(reserveOutput(qpath(folder.path()), wanted)), name);
  }
}

TEST(Reservation, HoldsItsNameUntilItEndsAndRemovesOnlyItsOwnMarker) {
  const support::TempDir folder;
  const QString destination = qpath(folder.path());
  {
    const Reservation held = reserveOutput(destination, STUDIO);
    // The sources differ only in case, yet the second must move on to _02, since both outputs
    // could be one file on a disk that ignores case.
    EXPECT_EQ(nameOf(reserveOutput(destination, {"/other/a001.NEV", "detail"})), "a001_VL-MQ_02.NEV");
  }
  EXPECT_THAT(support::files_in(folder.path()), IsEmpty());
  {
    const Reservation held = reserveOutput(destination, STUDIO);
    // Reserving creates no output, so the one file found here is the marker. Once its content has
    // changed it is no longer this reservation's to remove.
    support::write_text(folder / support::files_in(folder.path()).at(0), "another owner");
  }
  EXPECT_EQ(support::files_in(folder.path()).size(), 1u);
}

TEST(Reservation, Refusals) {
  const support::TempDir folder, elsewhere;
  const auto refusal = [&](const OutputName& name) {
    return error_of([&] { reserveOutput(qpath(folder.path()), name); });
  };
  const auto stemOf = [](int bytes) { return OutputName{"/card/" + QString(bytes, 'a') + ".NEV", "detail"}; };

  EXPECT_EQ(refusal({"/card/clip.mov", "detail"}), "Unknown RAW quality or input extension");
  EXPECT_EQ(refusal({"/card/clip.NEV", "best"}), "Unknown RAW quality or input extension");
  // One byte decides: a stem of 229 is accepted and 230 refused, because the suffix must fit into
  // the file name as well.
  EXPECT_EQ(refusal(stemOf(230)), "Source filename is too long to keep with the Velmora suffix");
  EXPECT_EQ(refusal(stemOf(229)), "no error");

  // This call removes a folder only when it is empty. That holds here because the accepted
  // reservation above was a temporary and has already taken its marker away.
  std::filesystem::remove(folder / ".velmora-reservations");
  std::filesystem::create_directory_symlink(elsewhere.path(), folder / ".velmora-reservations");
  EXPECT_EQ(refusal(STUDIO), "Reservation folder must not be a symbolic link");
}

}  // namespace
}  // namespace velmora
