/*
 * Draws the batch's finished clips as a paged table with totals, and saves it as a PDF.
 * writeBatchReport() first gathers everything into Contents, so the painter does not touch the
 * application state. ReportPainter then works down the page, with y_ as the top of the next row
 * and page_ as the last page number given. paintRow() starts a new page when a row does not fit,
 * and beginTable() sets y_, so it must run before any row.
 */
#include "intake/batch_report.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <array>

#include "intake/report_common.h"
#include "model/formats.h"
#include "model/job_rules.h"

namespace velmora {
namespace {

// Lengths are in points, on A4.
constexpr int POINTS_PER_INCH = 72;
// A4 is about 595 by 842 points, so 44 + 507 leaves 44 free on the right too. FOOTER lies below
// TABLE_BOTTOM, which keeps the rows off it.
constexpr double LEFT = 44, WIDTH = 507, TOP = 44, FIRST_TABLE_TOP = 204, TABLE_BOTTOM = 782, FOOTER = 796;
constexpr double HEADING_HEIGHT = 20, ROW_HEIGHT = 32;

struct Style {
  int size;
  QFont::Weight weight;
  QRgb colour;
};
constexpr QRgb INK = 0x14151B, DIM = 0x6F6C69, ACCENT = 0xB9681B, LINE = 0xDDDAD4, CARD = 0xF6F3EE;
constexpr Style BRAND = {10, QFont::DemiBold, ACCENT}, TITLE = {22, QFont::DemiBold, INK},
                FIGURE = {15, QFont::DemiBold, INK}, STRONG = {9, QFont::DemiBold, INK},
                BODY = {9, QFont::Normal, INK}, NOTE = {8, QFont::Normal, DIM},
                WARNING = {8, QFont::DemiBold, ACCENT};

struct Column {
  const char* heading;
  double left, width;
  Qt::AlignmentFlag alignment;
};
// Each left edge counts from LEFT. The last column ends at 408 + 99 = 507, the full WIDTH, so a
// wider column must take its room from the others.
constexpr std::array<Column, 6> COLUMNS = {{{"Clip", 0, 138, Qt::AlignLeft},
                                            {"Level", 144, 84, Qt::AlignLeft},
                                            {"Original", 228, 48, Qt::AlignRight},
                                            {"New", 278, 48, Qt::AlignRight},
                                            {"Saving", 328, 68, Qt::AlignRight},
                                            {"Checks", 408, 99, Qt::AlignLeft}}};

struct Cell {
  QString text, note;
};
using Row = std::array<Cell, COLUMNS.size()>;

Cell checksOf(const ClipItem& clip) {
  // Tested before isRewrap(), so that an earlier result is not shown as passed in this batch.
  if (clip.status == ClipStatus::Previous) return {"Made earlier", "checked at that time"};
  if (isRewrap(clip)) return {"Passed", "pictures not re-encoded"};
  QString share = checkedShare(clip.verification.value_or(QString()));
  if (clip.resized.value_or(false)) share.replace("part", "frame");
  return {"Passed", share.isEmpty() ? share : share + " re-decoded"};
}

Row rowOf(const ClipItem& clip) {
  return {{{clip.name(), QFileInfo(clip.output).fileName()},
           {settingsText(clip), counted(clip.frames, "frame")},
           {size(clip.bytes)},
           {size(clip.outputBytes)},
           {savingText(clip.bytes, clip.outputBytes)},
           checksOf(clip)}};
}

struct Contents {
  explicit Contents(const TamberState& state) : destination(state.destination) {
    const BatchTab* tab = findById(state.tabs, state.currentTab);
    batch = tab ? tab->name : "Batch";
    QSet<QString> sources;
    for (const Clip& clip : state.items) {
      // An output size of zero or less counts as unfinished, even if previous() holds.
      if (!clip->previous() || clip->outputBytes <= 0) {
        ++unfinished;
        continue;
      }
      rows << rowOf(*clip);
      outputBytes += clip->outputBytes;
      // An original with a proxy or several levels takes up its space once.
      if (!sources.contains(clip->source)) sourceBytes += clip->bytes;
      sources << clip->source;
    }
  }

  QString batch, destination;
  QList<Row> rows;
  // An original of 10 GB with new files of 2 and 3 GB gives 10 and 5 here, though the Original
  // column shows 10 twice.
  qint64 sourceBytes = 0, outputBytes = 0;
  int unfinished = 0;
};

class ReportPainter {
 public:
  // The QPainter begins on the PDF here, so the page layout and resolution must be set by now.
  ReportPainter(QPdfWriter& pdf, const Contents& contents) : pdf_(pdf), contents_(contents), painter_(&pdf) {}

  void paint() {
    paintTitle();
    paintTotals();
    beginTable(FIRST_TABLE_TOP);
    for (const Row& row : contents_.rows) paintRow(row, BODY);
    // The total is an ordinary row, so it too can move to a new page. Its last cell, under Checks,
    // stays empty.
    paintRow({{{"Total", counted(contents_.rows.size(), "file")},
               {},
               {size(contents_.sourceBytes)},
               {size(contents_.outputBytes)},
               {savingText(contents_.sourceBytes, contents_.outputBytes)}}},
             STRONG);
  }

 private:
  // One line, shortened in the middle when it is too long.
  void write(const QString& text, const Style& style, QPointF at, double width,
             int alignment = Qt::AlignLeft) {
    QFont font("Inter");
    // At 72 units to the inch a pixel is a point, so the size is in points.
    font.setPixelSize(style.size);
    font.setWeight(style.weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Shaping would swap hyphens and colons for glyphs that a search of the PDF does not find.
    font.setStyleStrategy(QFont::PreferNoShaping);
    painter_.setFont(font);
    painter_.setPen(style.colour);
    painter_.drawText(QRectF(at, QSizeF(width, 2 * style.size)),
                      alignment | Qt::TextSingleLine | Qt::TextDontClip,
                      QFontMetricsF(font, &pdf_).elidedText(text, Qt::ElideMiddle, width));
  }

  void paintTitle() {
    write("Velmora batch report", BRAND, {LEFT, TOP}, WIDTH);
    write(QLocale(QLocale::English).toString(QDateTime::currentDateTime(), "d MMMM yyyy, HH:mm"), NOTE,
          {LEFT, TOP + 1}, WIDTH, Qt::AlignRight);
    write(contents_.batch, TITLE, {LEFT, TOP + 18}, WIDTH);
    write("Saved to " + contents_.destination, NOTE, {LEFT, TOP + 50}, WIDTH);
  }

  void paintTotals() {
    const Cell figures[] = {{QString::number(contents_.rows.size()), "Finished"},
                            {size(contents_.sourceBytes), "Originals"},
                            {size(contents_.outputBytes), "New files"},
                            {savingText(contents_.sourceBytes, contents_.outputBytes), "Saving"}};
    QRectF card(LEFT, TOP + 74, WIDTH, 54);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(QColor(CARD));
    painter_.drawRoundedRect(card, 6, 6);
    // From here the rectangle is one figure's slot, 507 / 4 - 4 = 122.75 wide. Four slots take
    // 491, so with the inset of 14 the last text ends by 505, inside the card. The bottom edge
    // stays put, and the warning below is placed by it.
    card.setWidth(WIDTH / std::size(figures) - 4);
    for (const Cell& figure : figures) {
      write(figure.note, NOTE, card.topLeft() + QPointF(14, 11), card.width());
      write(figure.text, FIGURE, card.topLeft() + QPointF(14, 24), card.width());
      card.translate(card.width(), 0);
    }
    if (contents_.unfinished > 0) {
      write("Not finished, and not listed here: " + counted(contents_.unfinished, "clip") + " of this batch.",
            WARNING, {LEFT, card.bottom() + 9}, WIDTH);
    }
  }

  void beginTable(double top) {
    // The footer is written as the page begins, because no step runs when a page ends.
    write(
        "Originals were only read. Frame counts, sound and timecode were checked before each new file was "
        "kept.",
        NOTE, {LEFT, FOOTER}, WIDTH);
    write(QString("Page %1").arg(++page_), NOTE, {LEFT, FOOTER}, WIDTH, Qt::AlignRight);
    for (const Column& column : COLUMNS) {
      write(column.heading, NOTE, {LEFT + column.left, top + 4}, column.width, column.alignment);
    }
    y_ = top + HEADING_HEIGHT;
  }

  void paintRow(const Row& row, const Style& style) {
    // On the first page rows start at 224 and 17 fit: another would run from 768 to 800, past 782.
    // On later pages they start at 64, and 22 fit.
    if (y_ + ROW_HEIGHT > TABLE_BOTTOM) {
      pdf_.newPage();
      beginTable(TOP);
    }
    painter_.fillRect(QRectF(LEFT, y_, WIDTH, 0.5), QColor(LINE));
    for (std::size_t i = 0; i < row.size(); ++i) {
      const Column& column = COLUMNS[i];
      write(row[i].text, i == 0 ? STRONG : style, {LEFT + column.left, y_ + 5}, column.width,
            column.alignment);
      write(row[i].note, NOTE, {LEFT + column.left, y_ + 17}, column.width, column.alignment);
    }
    y_ += ROW_HEIGHT;
  }

  QPdfWriter& pdf_;
  const Contents& contents_;
  QPainter painter_;
  int page_ = 0;
  double y_ = 0;
};

}  // namespace

void writeBatchReport(const TamberState& state, const QString& pdfPath) {
  const Contents contents(state);
  // Painted into memory first, because QPdfWriter does not tell when a write fails.
  QBuffer memory;
  memory.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&memory);
  pdf.setTitle(contents.batch + " – Velmora report");
  pdf.setCreator("Velmora");
  // No margins, so that the painter's origin is the corner of the paper, as LEFT and TOP assume.
  pdf.setPageLayout({QPageSize(QPageSize::A4), QPageLayout::Portrait, {}});
  pdf.setResolution(POINTS_PER_INCH);
  // The ReportPainter is a temporary that is gone after this statement. Its QPainter ends with it
  // and completes the PDF, so the memory must not be read earlier; a named painter would still be
  // open at saveReport().
  ReportPainter(pdf, contents).paint();
  saveReport(pdfPath, memory.data());
}

}  // namespace velmora
