#include "ui/qt_backend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>

#include "ui/backend.h"

namespace vrk::ui {

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// ---------------------------------------------------------------- fonts

struct Fallback {
  const char* family;
  const char* installed;  // the fontconfig name of the nearest kind
  QFont::StyleHint hint;
};

constexpr Fallback kFallbacks[] = {
    {"MS Sans Serif", "sans-serif", QFont::SansSerif},
    {"MS Shell Dlg", "sans-serif", QFont::SansSerif},
    {"System", "sans-serif", QFont::SansSerif},
    {"Arial", "sans-serif", QFont::SansSerif},
    {"Courier New", "monospace", QFont::TypeWriter},
    {"Courier", "monospace", QFont::TypeWriter},
    {"Lucida Console", "monospace", QFont::TypeWriter},
    {"Fixedsys", "monospace", QFont::TypeWriter},
    {"Times New Roman", "serif", QFont::Serif},
    {"MS Serif", "serif", QFont::Serif},
};

// The first installed family for the writing system with the wanted pitch.
QString FamilyWith(QFontDatabase::WritingSystem system, bool fixed) {
  for (const QString& candidate : QFontDatabase::families(system))
    if (QFontDatabase::isFixedPitch(candidate) == fixed) return candidate;
  return {};
}

QFont ResolveFont(const Font& f) {
  QFont font;
  QString family = Q(f.name);
  font.setFamily(family);
  bool fixed = false;
  // Only the family itself counts: a near match that the font configuration
  // substitutes may be of another kind (a proportional face for Courier New).
  if (QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0) {
    const Fallback* fallback = &kFallbacks[0];
    for (const Fallback& candidate : kFallbacks) {
      if (family.compare(QLatin1String(candidate.family), Qt::CaseInsensitive) == 0) {
        fallback = &candidate;
      }
    }
    font.setFamily(QLatin1String(fallback->installed));
    font.setStyleHint(fallback->hint);
    fixed = fallback->hint == QFont::TypeWriter;
  } else {
    fixed = QFontInfo(font).fixedPitch();
  }
  font.setPointSize(f.points > 0 ? f.points : 8);
  font.setBold(f.bold);
  QFontInfo info(font);
  bool cyrillic = f.charset == kCyrillicCharset;
  bool covers = !cyrillic || QFontDatabase::writingSystems(info.family()).contains(QFontDatabase::Cyrillic);
  if (!covers || info.fixedPitch() != fixed) {
    QString better = FamilyWith(cyrillic ? QFontDatabase::Cyrillic : QFontDatabase::Any, fixed);
    if (!better.isEmpty()) font.setFamily(better);
  }
  return font;
}

// Dialog units of a dialog font, in pixels.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font) {
    QFontMetrics m(font);
    int letters = m.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    char_width_ = (letters / 26 + 1) / 2;
    char_height_ = m.height();
  }
  int X(int units) const { return (units * char_width_ + 2) / 4; }
  int Y(int units) const { return (units * char_height_ + 4) / 8; }

 private:
  int char_width_ = 0;
  int char_height_ = 0;
};

// ---------------------------------------------------------------- windows

// The top-level widget: closing it by its frame is an event for the procedure.
class Form final : public QWidget {
 public:
  explicit Form(Window& window) : window_(window) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    window_.Post(EventKind::kCloseRequested);
  }

 private:
  Window& window_;
};

class QtPeer final : public WindowPeer {
 public:
  explicit QtPeer(Window& w);

  void Paint(Window& w, bool caption_changed, bool now) override {
    if (caption_changed) form_->setWindowTitle(Q(w.caption()));
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
      if (w.controls()[i].changed) Apply(widgets_[i], w.controls()[i]);
    }
    if (now) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

  void Wait(Window& w) override {
    while (!w.HasEvent()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  void Pump(Window&) override { QCoreApplication::processEvents(QEventLoop::AllEvents); }

  void SetTimer(Window&, int hundredths) override {
    if (hundredths > 0) {
      timer_.start(hundredths * 10);
    } else {
      timer_.stop();
    }
  }

  void Close(Window&) override {
    timer_.stop();
    form_->hide();
    form_.reset();
  }

 private:
  QWidget* Make(Window& w, const ControlState& c, const DialogUnits& du);
  void Apply(QWidget* widget, const ControlState& c);
  QWidget* Named(const std::string& name) const {
    return form_->findChild<QWidget*>(Q(name));
  }

  std::unique_ptr<Form> form_;
  std::vector<QWidget*> widgets_;  // per control, owned by the form
  QTimer timer_;
};

QtPeer::QtPeer(Window& w) : form_(std::make_unique<Form>(w)) {
  const WindowSpec& spec = w.spec();
  form_->setObjectName(Q(spec.name));
  form_->setWindowTitle(Q(w.caption()));
  QFont font = ResolveFont(spec.font);
  form_->setFont(font);
  DialogUnits du(font);
  form_->setFixedSize(du.X(spec.width), du.Y(spec.height));
  if (spec.modal) form_->setWindowModality(Qt::ApplicationModal);
  for (const ControlState& c : w.controls()) {
    QWidget* widget = Make(w, c, du);
    widgets_.push_back(widget);
    Apply(widget, c);
  }
  QObject::connect(&timer_, &QTimer::timeout, [&w] { w.Post(EventKind::kTimer); });
  form_->show();
}

QWidget* QtPeer::Make(Window& w, const ControlState& c, const DialogUnits& du) {
  const ControlSpec& s = c.spec;
  QWidget* parent = s.parent.empty() ? form_.get() : Named(s.parent);
  if (parent == nullptr) parent = form_.get();
  QWidget* widget = nullptr;
  switch (s.kind) {
    case ControlKind::kButton: {
      auto* button = new QPushButton(parent);
      QObject::connect(button, &QPushButton::clicked,
                       [&w, name = s.name] { w.Post(EventKind::kAccepted, name); });
      widget = button;
      break;
    }
    case ControlKind::kPrompt:
    case ControlKind::kString: {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      label->setWordWrap(s.at.height >= 16);
      if (s.picture == Picture::kNumber && s.label.empty()) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      widget = label;
      break;
    }
    case ControlKind::kProgress: {
      auto* bar = new QProgressBar(parent);
      bar->setRange(s.low, s.high);
      bar->setTextVisible(false);
      widget = bar;
      break;
    }
    case ControlKind::kText: {
      auto* edit = new QPlainTextEdit(parent);
      edit->setReadOnly(true);
      edit->setUndoRedoEnabled(false);
      edit->setLineWrapMode(QPlainTextEdit::NoWrap);
      widget = edit;
      break;
    }
    case ControlKind::kSheet:
      widget = new QTabWidget(parent);
      break;
    case ControlKind::kTab: {
      widget = new QWidget(parent);
      if (auto* sheet = qobject_cast<QTabWidget*>(parent)) sheet->addTab(widget, Q(s.text));
      break;
    }
  }
  widget->setObjectName(Q(s.name));
  if (s.font || s.bold) {
    QFont font = s.font ? ResolveFont(*s.font) : form_->font();
    if (s.bold) font.setBold(true);
    widget->setFont(font);
  }
  if (s.kind != ControlKind::kTab) {
    QSize natural = widget->sizeHint();
    widget->setGeometry(du.X(s.at.x), du.Y(s.at.y),
                        s.at.width > 0 ? du.X(s.at.width) : natural.width(),
                        s.at.height > 0 ? du.Y(s.at.height) : natural.height());
  }
  return widget;
}

void QtPeer::Apply(QWidget* widget, const ControlState& c) {
  if (c.spec.kind == ControlKind::kTab) {
    if (auto* sheet = qobject_cast<QTabWidget*>(widget->parentWidget()->parentWidget())) {
      int index = sheet->indexOf(widget);
      sheet->setTabText(index, Q(c.shown));
      sheet->setTabEnabled(index, c.enabled);
      sheet->setTabVisible(index, c.visible);
    }
    return;
  }
  widget->setEnabled(c.enabled);
  widget->setVisible(c.visible);
  switch (c.spec.kind) {
    case ControlKind::kButton:
      static_cast<QPushButton*>(widget)->setText(Q(c.shown));
      break;
    case ControlKind::kPrompt:
    case ControlKind::kString:
      static_cast<QLabel*>(widget)->setText(Q(Displayed(c)));
      break;
    case ControlKind::kProgress:
      static_cast<QProgressBar*>(widget)->setValue(int(c.value));
      break;
    case ControlKind::kText: {
      auto* edit = static_cast<QPlainTextEdit*>(widget);
      if (c.replaced) {
        edit->setPlainText(Q(c.shown));
      } else {
        QTextCursor end(edit->document());
        end.movePosition(QTextCursor::End);
        end.insertText(Q(std::string_view(c.shown).substr(c.painted)));
      }
      edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
      break;
    }
    case ControlKind::kSheet:
    case ControlKind::kTab:
      break;
  }
}

// ---------------------------------------------------------------- backend

class QtBackend final : public Backend {
 public:
  QtBackend() {
    if (QApplication::instance() == nullptr) {
      app_ = std::make_unique<QApplication>(argc_, argv_);
    }
  }

  ~QtBackend() override {
    for (; busy_ > 0; --busy_) QApplication::restoreOverrideCursor();
  }

  void Message(std::string_view text, std::string_view caption) override {
    QMessageBox box(QMessageBox::NoIcon, Q(caption), Q(text));
    box.setObjectName("message");
    box.setTextFormat(Qt::PlainText);
    box.addButton(Q(kOk.caption), QMessageBox::AcceptRole);
    box.exec();
  }

  std::optional<std::string> OpenFile(const FileRequest& request) override {
    QFileDialog dialog(nullptr, Q(request.title), QDir::currentPath());
    dialog.setObjectName("file-open");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.may_not_exist ? QFileDialog::AnyFile
                                             : QFileDialog::ExistingFile);
    QStringList filters;
    for (const FileFilter& f : request.filters) {
      filters << Q(f.caption) + " (" + Q(f.pattern).replace(';', ' ') + ")";
    }
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
      return std::nullopt;
    }
    return QFileInfo(dialog.selectedFiles().front()).absoluteFilePath().toStdString();
  }

  void SetBusy(bool on) override {
    if (on) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      ++busy_;
    } else if (busy_ > 0) {
      QApplication::restoreOverrideCursor();
      --busy_;
    }
  }

  std::string_view name() const override { return "qt"; }

 protected:
  std::unique_ptr<WindowPeer> MakePeer(Window& window) override {
    return std::make_unique<QtPeer>(window);
  }

 private:
  static inline char program_[] = "vrk";
  static inline char* argv_[] = {program_, nullptr};
  static inline int argc_ = 1;
  std::unique_ptr<QApplication> app_;
  int busy_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeQtBackend() { return std::make_unique<QtBackend>(); }

}  // namespace vrk::ui
