// SPDX-License-Identifier: MIT
#include "main/frmstr.h"

#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "main/window_frame.h"
#include "stringlib/stringlib.h"

namespace {

constexpr int kButtonWidth = 161;
constexpr int kButtonHeight = 25;
constexpr int kFieldWidth = 217;
constexpr int kFieldHeight = 21;
constexpr int kStripWidth = 169;
constexpr int kStripHeight = 17;
constexpr int kFieldCount = 5;
constexpr int kTabStops = 29;  // the five fields, then the 24 buttons

// The face the window is drawn for, and its height in pixels.
constexpr char kFontFamily[] = "MS Sans Serif";
constexpr int kFontPixels = 11;

// The leading part of `text` that reaches past `width` pixels, with room to
// spare: what lies beyond it cannot show in a strip `width` pixels wide.
QString VisiblePart(const QString& text, const QFontMetrics& metrics,
                    int width) {
  constexpr qsizetype kChunk = 256;
  const int reach = width + 2 * metrics.maxWidth();
  qsizetype end = 0;
  int advance = 0;
  while (end < text.size() && advance <= reach) {
    const qsizetype count = std::min(kChunk, text.size() - end);
    advance += metrics.horizontalAdvance(text.mid(end, count));
    end += count;
  }
  return end == text.size() ? text : text.left(end);
}

// Draws the result strip's text in place of QLabel, which lays out the whole
// text on every paint: for a result of a megabyte that takes a large part
// of a second, while the strip can show only its first few dozen
// characters. The text is drawn as QLabel draws plain text without a buddy
// (no mnemonics), on one line, cut off at the strip's right edge.
class StripPainter : public QObject {
 public:
  explicit StripPainter(TLabel& strip) : QObject(&strip), strip_(strip) {
    strip.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &strip_ || event->type() != QEvent::Paint) return false;
    QPainter painter(&strip_);
    const QRect room = strip_.contentsRect();
    const int flags = static_cast<int>(QStyle::visualAlignment(
                          strip_.layoutDirection(), strip_.alignment())) |
                      Qt::TextSingleLine;
    strip_.style()->drawItemText(
        &painter, room, flags, strip_.palette(), strip_.isEnabled(),
        VisiblePart(strip_.text(), strip_.fontMetrics(), room.width()),
        strip_.foregroundRole());
    return true;
  }

 private:
  TLabel& strip_;
};

}  // namespace

// Member, caption, left, top, tab order, handler. The first column holds
// only the rows under the result strip.
const TfrmStr::ButtonRow TfrmStr::kButtonRows[24] = {
    {&TfrmStr::btnLeftStr, "LeftStr(A, 5)", 56, 248, 5,
     &TfrmStr::btnLeftStrClick},
    {&TfrmStr::btnRightStr, "RightStr(A, 6)", 56, 280, 7,
     &TfrmStr::btnRightStrClick},
    {&TfrmStr::btnMidStr, "MidStr(A, 7, 6)", 56, 312, 6,
     &TfrmStr::btnMidStrClick},
    {&TfrmStr::btnLeftPosStr, "LeftPosStr(A, B, 2)", 56, 344, 8,
     &TfrmStr::btnLeftPosStrClick},
    {&TfrmStr::btnRightPosStr, "RightPosStr(A, B, 1)", 240, 24, 9,
     &TfrmStr::btnRightPosStrClick},
    {&TfrmStr::btnCountStr, "CountStr(A, B)", 424, 152, 24,
     &TfrmStr::btnCountStrClick},
    {&TfrmStr::btnStripAllStr, "StripAllStr(C, '#%')", 240, 56, 10,
     &TfrmStr::btnStripAllStrClick},
    {&TfrmStr::btnStripStr, "StripStr(A, 's', 1)", 240, 88, 11,
     &TfrmStr::btnStripStrClick},
    {&TfrmStr::btnTrimLeftStr, "TrimLeftStr(D, '=', 0)", 240, 120, 12,
     &TfrmStr::btnTrimLeftStrClick},
    {&TfrmStr::btnTrimRightStr, "TrimRightStr(D, '=', 3)", 240, 152, 13,
     &TfrmStr::btnTrimRightStrClick},
    {&TfrmStr::btnReplaceAll, "ReplaceAllStr(C, '#%', '-')", 424, 24, 20,
     &TfrmStr::btnReplaceAllClick},
    {&TfrmStr::btnReplaceStr, "ReplaceStr(D, 'og', 'ike', 2)", 424, 56, 21,
     &TfrmStr::btnReplaceStrClick},
    {&TfrmStr::btnPadLeftStr, "PadLeftStr(A, '#', 25)", 240, 184, 14,
     &TfrmStr::btnPadLeftStrClick},
    {&TfrmStr::btnPadRightStr, "PadRightStr(A, '#', 25)", 240, 216, 15,
     &TfrmStr::btnPadRightStrClick},
    {&TfrmStr::btnPadMidStr, "PadMidStr(A, 'Yapping ', 14, 30)", 240, 248, 16,
     &TfrmStr::btnPadMidStrClick},
    {&TfrmStr::btnInsertLeftStr, "InsertLeftStr(A, '#', 3)", 240, 280, 17,
     &TfrmStr::btnInsertLeftStrClick},
    {&TfrmStr::btnInsertRightStr, "InsertRightStr(A, '#', 3)", 240, 312, 18,
     &TfrmStr::btnInsertRightStrClick},
    {&TfrmStr::btnInsertMidStr, "InsertMidStr(A, '#', 6, 3)", 240, 344, 19,
     &TfrmStr::btnInsertMidStrClick},
    {&TfrmStr::btnUpprStr, "ConvToUpper(A, 1, 12)", 424, 88, 22,
     &TfrmStr::btnUpprStrClick},
    {&TfrmStr::btnLwrStr, "ConvToLower(A, 1, 12)", 424, 120, 23,
     &TfrmStr::btnLwrStrClick},
    {&TfrmStr::btnValidChrStr, "ValidChrStr(A, 'Yckypsuiea ')", 424, 184, 25,
     &TfrmStr::btnValidChrStrClick},
    {&TfrmStr::btnValidIntStr, "ValidIntStr(A, 1, 200)", 424, 216, 26,
     &TfrmStr::btnValidIntStrClick},
    {&TfrmStr::btnValidLenStr, "ValidLenStr(B, 2, 4)", 424, 248, 27,
     &TfrmStr::btnValidLenStrClick},
    {&TfrmStr::btnTokenStr, "TokenStr(D, '====', 2)", 424, 280, 28,
     &TfrmStr::btnTokenStrClick},
};

TfrmStr::TfrmStr(QWidget* parent)
    : TForm(parent),
      edTstStrA(this),
      btnMidStr(this),
      labResult(this),
      btnLeftStr(this),
      btnRightStr(this),
      btnLeftPosStr(this),
      edTstStrB(this),
      Label1(this),
      labA(this),
      labB(this),
      btnStripAllStr(this),
      edTstStrC(this),
      labC(this),
      btnStripStr(this),
      btnReplaceStr(this),
      btnReplaceAll(this),
      edTstStrD(this),
      labD(this),
      btnUpprStr(this),
      btnLwrStr(this),
      btnPadLeftStr(this),
      btnPadRightStr(this),
      btnTrimLeftStr(this),
      btnTrimRightStr(this),
      btnRightPosStr(this),
      btnCountStr(this),
      btnValidChrStr(this),
      labE(this),
      edTstStrE(this),
      btnValidIntStr(this),
      btnTokenStr(this),
      btnPadMidStr(this),
      btnInsertLeftStr(this),
      btnInsertRightStr(this),
      btnInsertMidStr(this),
      btnValidLenStr(this) {
  setWindowTitle(QStringLiteral("String Library Test"));

  // Every control takes its object name from its member, so that tests and
  // tools can find it.
  const std::array<std::pair<QWidget*, const char*>, 36> names = {{
      {&edTstStrA, "edTstStrA"},
      {&btnMidStr, "btnMidStr"},
      {&labResult, "labResult"},
      {&btnLeftStr, "btnLeftStr"},
      {&btnRightStr, "btnRightStr"},
      {&btnLeftPosStr, "btnLeftPosStr"},
      {&edTstStrB, "edTstStrB"},
      {&Label1, "Label1"},
      {&labA, "labA"},
      {&labB, "labB"},
      {&btnStripAllStr, "btnStripAllStr"},
      {&edTstStrC, "edTstStrC"},
      {&labC, "labC"},
      {&btnStripStr, "btnStripStr"},
      {&btnReplaceStr, "btnReplaceStr"},
      {&btnReplaceAll, "btnReplaceAll"},
      {&edTstStrD, "edTstStrD"},
      {&labD, "labD"},
      {&btnUpprStr, "btnUpprStr"},
      {&btnLwrStr, "btnLwrStr"},
      {&btnPadLeftStr, "btnPadLeftStr"},
      {&btnPadRightStr, "btnPadRightStr"},
      {&btnTrimLeftStr, "btnTrimLeftStr"},
      {&btnTrimRightStr, "btnTrimRightStr"},
      {&btnRightPosStr, "btnRightPosStr"},
      {&btnCountStr, "btnCountStr"},
      {&btnValidChrStr, "btnValidChrStr"},
      {&labE, "labE"},
      {&edTstStrE, "edTstStrE"},
      {&btnValidIntStr, "btnValidIntStr"},
      {&btnTokenStr, "btnTokenStr"},
      {&btnPadMidStr, "btnPadMidStr"},
      {&btnInsertLeftStr, "btnInsertLeftStr"},
      {&btnInsertRightStr, "btnInsertRightStr"},
      {&btnInsertMidStr, "btnInsertMidStr"},
      {&btnValidLenStr, "btnValidLenStr"},
  }};
  for (const auto& [control, name] : names) {
    control->setObjectName(QLatin1StringView(name));
  }

  // The sample fields, each under the label that names it; the fields are
  // 40 pixels apart.
  struct FieldRow {
    TLabel* label;
    const char* caption;
    TEdit* field;
    const char* text;
  };
  const std::array<FieldRow, kFieldCount> fields = {{
      {&labA, "String A", &edTstStrA, "Yucky Yuppie Yuccas"},
      {&labB, "String B", &edTstStrB, "Yu"},
      {&labC, "String C", &edTstStrC, "B#%i#%g h#%a#%i#%r#%y m#%a#%m#%a"},
      {&labD, "String D", &edTstStrD, "====The log is in the dog===="},
      {&labE, "String E", &edTstStrE, "123"},
  }};
  std::array<QWidget*, kTabStops> tab_chain{};
  for (int i = 0; i < kFieldCount; ++i) {
    const FieldRow& row = fields[static_cast<std::size_t>(i)];
    const int top = 24 + 40 * i;
    row.label->setText(QLatin1StringView(row.caption));
    row.label->move(8, top - 16);
    // The label is the field's buddy, so assistive tools name the field
    // after it.
    row.label->setBuddy(row.field);
    row.field->setGeometry(8, top, kFieldWidth, kFieldHeight);
    // Qt cuts a longer text to 32767 characters by default; a field takes
    // a text of any length.
    row.field->setMaxLength(std::numeric_limits<int>::max());
    row.field->setText(QLatin1StringView(row.text));
    // Show the start of a text too long for the field, not its end.
    row.field->setCursorPosition(0);
    tab_chain[static_cast<std::size_t>(i)] = row.field;
  }

  Label1.setText(QStringLiteral("Result"));
  Label1.move(8, 208);

  // The result strip shows a result exactly as it stands: plain text, no
  // markup and no mnemonics, cut off at its right edge.
  labResult.setTextFormat(Qt::PlainText);
  labResult.setWordWrap(false);
  labResult.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  labResult.setGeometry(8, 224, kStripWidth, kStripHeight);
  labResult.setFixedSize(kStripWidth, kStripHeight);
  labResult.setAutoFillBackground(true);
  QPalette strip = labResult.palette();
  strip.setColor(QPalette::Window, Qt::black);
  strip.setColor(QPalette::WindowText, Qt::white);
  labResult.setPalette(strip);
  labResult.setAccessibleDescription(QStringLiteral("Result"));
  new StripPainter(labResult);  // owned by the strip

  for (const ButtonRow& row : kButtonRows) {
    CreateButton(row);
    tab_chain[static_cast<std::size_t>(row.tab_order)] = &(this->*row.button);
  }
  for (std::size_t i = 0; i + 1 < tab_chain.size(); ++i) {
    setTabOrder(tab_chain[i], tab_chain[i + 1]);
  }

  ChooseFont();
  for (TLabel* label : {&labA, &labB, &labC, &labD, &labE, &Label1}) {
    label->adjustSize();
  }

  PlaceWindowFrame(*this, QRect(123, 103, 615, 403));
}

TfrmStr::~TfrmStr() = default;

void TfrmStr::CreateButton(const ButtonRow& row) {
  TButton& button = this->*row.button;
  button.setText(QLatin1StringView(row.caption));
  button.setGeometry(row.left, row.top, kButtonWidth, kButtonHeight);
  button.setAutoDefault(false);
  connect(&button, &TButton::clicked, this, row.handler);
}

// The window is drawn for "MS Sans Serif" at 11 pixels. Where that face is
// missing, the system's sans-serif face stands in at the largest size (and
// at most semi-condensed) at which every button caption fits wholly inside
// its button.
void TfrmStr::ChooseFont() {
  QFont wanted(QString::fromLatin1(kFontFamily));
  wanted.setPixelSize(kFontPixels);
  wanted.setStyleHint(QFont::SansSerif);
  QFont chosen = wanted;
  if (QFontInfo(wanted).family().compare(QLatin1StringView(kFontFamily),
                                         Qt::CaseInsensitive) != 0) {
    QStyleOptionButton option;
    option.initFrom(&btnLeftStr);
    option.rect = QRect(0, 0, kButtonWidth, kButtonHeight);
    // Two pixels on either side keep the caption off the button's bevel.
    const QRect room = btnLeftStr.style()
                           ->subElementRect(QStyle::SE_PushButtonContents,
                                            &option, &btnLeftStr)
                           .adjusted(2, 0, -2, 0);
    const auto fits = [&room](const QFont& font) {
      const QFontMetrics metrics(font);
      if (metrics.height() > room.height()) return false;
      return std::ranges::all_of(kButtonRows, [&](const ButtonRow& row) {
        return metrics.horizontalAdvance(QLatin1StringView(row.caption)) <=
               room.width();
      });
    };
    bool found = false;
    for (int pixels = kFontPixels; pixels >= 6 && !found; --pixels) {
      for (const int stretch :
           {int{QFont::Unstretched}, int{QFont::SemiCondensed}}) {
        QFont substitute(QStringLiteral("Sans Serif"));
        substitute.setStyleHint(QFont::SansSerif);
        substitute.setPixelSize(pixels);
        substitute.setStretch(stretch);
        chosen = substitute;
        if (fits(substitute)) {
          found = true;
          break;
        }
      }
    }
  }
  setFont(chosen);
  // The strip has a font of its own, the same face and size.
  labResult.setFont(chosen);
}

std::string TfrmStr::Bytes(const TEdit& field) {
  // One byte per character: Latin-1. A character beyond it becomes '?'.
  const QByteArray bytes = field.text().toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void TfrmStr::ShowResult(std::string_view text) {
  labResult.setText(
      QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void TfrmStr::btnLeftStrClick() {
  ShowResult(stringlib::LeftStr(Bytes(edTstStrA), 5));
}

void TfrmStr::btnRightStrClick() {
  ShowResult(stringlib::RightStr(Bytes(edTstStrA), 6));
}

void TfrmStr::btnMidStrClick() {
  ShowResult(stringlib::MidStr(Bytes(edTstStrA), 7, 6));
}

void TfrmStr::btnLeftPosStrClick() {
  ShowResult(stringlib::IntToText(
      stringlib::LeftPosStr(Bytes(edTstStrA), Bytes(edTstStrB), 2)));
}

void TfrmStr::btnRightPosStrClick() {
  ShowResult(stringlib::IntToText(
      stringlib::RightPosStr(Bytes(edTstStrA), Bytes(edTstStrB), 1)));
}

void TfrmStr::btnCountStrClick() {
  ShowResult(stringlib::IntToText(
      stringlib::CountStr(Bytes(edTstStrA), Bytes(edTstStrB))));
}

void TfrmStr::btnStripAllStrClick() {
  ShowResult(stringlib::StripAllStr(Bytes(edTstStrC), "#%"));
}

void TfrmStr::btnStripStrClick() {
  ShowResult(stringlib::StripStr(Bytes(edTstStrA), "s", 1));
}

void TfrmStr::btnTrimLeftStrClick() {
  ShowResult(stringlib::TrimLeftStr(Bytes(edTstStrD), "=", 0));
}

void TfrmStr::btnTrimRightStrClick() {
  ShowResult(stringlib::TrimRightStr(Bytes(edTstStrD), "=", 3));
}

void TfrmStr::btnReplaceAllClick() {
  ShowResult(stringlib::ReplaceAllStr(Bytes(edTstStrC), "#%", "-"));
}

void TfrmStr::btnReplaceStrClick() {
  ShowResult(stringlib::ReplaceStr(Bytes(edTstStrD), "og", "ike", 2));
}

void TfrmStr::btnPadLeftStrClick() {
  ShowResult(stringlib::PadLeftStr(Bytes(edTstStrA), "#", 25));
}

void TfrmStr::btnPadRightStrClick() {
  ShowResult(stringlib::PadRightStr(Bytes(edTstStrA), "#", 25));
}

void TfrmStr::btnPadMidStrClick() {
  ShowResult(stringlib::PadMidStr(Bytes(edTstStrA), "Yapping ", 14, 30));
}

void TfrmStr::btnInsertLeftStrClick() {
  ShowResult(stringlib::InsertLeftStr(Bytes(edTstStrA), "#", 3));
}

void TfrmStr::btnInsertRightStrClick() {
  ShowResult(stringlib::InsertRightStr(Bytes(edTstStrA), "#", 3));
}

void TfrmStr::btnInsertMidStrClick() {
  ShowResult(stringlib::InsertMidStr(Bytes(edTstStrA), "#", 6, 3));
}

void TfrmStr::btnUpprStrClick() {
  ShowResult(stringlib::ConvToUpper(Bytes(edTstStrA), 1, 12));
}

void TfrmStr::btnLwrStrClick() {
  ShowResult(stringlib::ConvToLower(Bytes(edTstStrA), 1, 12));
}

void TfrmStr::btnValidChrStrClick() {
  ShowResult(stringlib::ChooseStr(
      stringlib::ValidChrStr(Bytes(edTstStrA), "Yckypsuiea "), "True",
      "False"));
}

// Reads String E, whatever the caption says: its text at start, "123", is
// the one that makes sense as an integer.
void TfrmStr::btnValidIntStrClick() {
  std::int32_t Value = 0;
  ShowResult(stringlib::ChooseStr(
      stringlib::ValidIntStr(Bytes(edTstStrE), 1, 200, Value), "True",
      "False"));
}

void TfrmStr::btnValidLenStrClick() {
  ShowResult(stringlib::ChooseStr(
      stringlib::ValidLenStr(Bytes(edTstStrB), 2, 4), "True", "False"));
}

void TfrmStr::btnTokenStrClick() {
  ShowResult(stringlib::TokenStr(Bytes(edTstStrD), "====", 2));
}
