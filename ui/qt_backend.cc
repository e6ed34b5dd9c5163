#include "ui/qt_backend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QTranslator>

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

DialogUnits UnitsOf(const QFont& font) {
  QFontMetrics m(font);
  return DialogUnits(m.horizontalAdvance(QLatin1String(kAverageWidthLetters)), m.height());
}

// ---------------------------------------------------------------- windows

// The property that marks the window's default button.
constexpr const char* kDefaultButton = "vrkDefaultButton";

// The window's widget: closing it by its frame is an event for the procedure,
// Enter anywhere in it presses its default button, and Escape, once that
// button can be pressed (the run is over), closes it as the frame does. A
// window with an owner is a dialog over the owner's window.
class Form final : public QWidget {
 public:
  Form(Window& window, QWidget* owner)
      : QWidget(owner, owner != nullptr ? Qt::Dialog : Qt::Window), window_(window) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    window_.Post(EventKind::kCloseRequested);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (!Handled(event)) QWidget::keyPressEvent(event);
  }

  // The keys reach the form first, whichever control has the focus (the log
  // takes Enter for itself once Tab has given it the focus).
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && Handled(static_cast<QKeyEvent*>(event))) return true;
    return QWidget::eventFilter(watched, event);
  }

 private:
  bool Handled(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter && event->key() != Qt::Key_Escape) return false;
    QPushButton* button = DefaultButton();
    if (button == nullptr) return false;
    if (enter) {
      button->click();
    } else {
      window_.Post(EventKind::kCloseRequested);
    }
    return true;
  }

  QPushButton* DefaultButton() const {
    for (QPushButton* button : findChildren<QPushButton*>())
      if (button->property(kDefaultButton).toBool() && button->isEnabled() && button->isVisible()) return button;
    return nullptr;
  }

  Window& window_;
};

// The windows open now, in the order they were opened: the last one owns the
// dialogs opened next.
using OpenForms = std::vector<QPointer<QWidget>>;

QWidget* Owner(const OpenForms& open) {
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if (*it != nullptr && (*it)->isVisible()) return *it;
  }
  return nullptr;
}

// A dialog's place, before it is shown: centred over its owner. A window is
// moved by its frame, which it does not have yet; it gets one like its
// owner's.
void CentreOn(QWidget* dialog, const QWidget* owner) {
  if (owner == nullptr) return;
  QPoint centre = owner->frameGeometry().center();
  QSize frame = dialog->size() + (owner->frameGeometry().size() - owner->geometry().size());
  dialog->move(centre.x() - frame.width() / 2, centre.y() - frame.height() / 2);
}

class QtPeer final : public WindowPeer {
 public:
  QtPeer(Window& w, OpenForms& open);
  ~QtPeer() override { delete form_.data(); }

  void Paint(Window& w, bool caption_changed, bool now) override {
    if (caption_changed) form_->setWindowTitle(Q(w.caption()));
    if (run_ != nullptr) {
      const RunProgress& run = w.backend().run_progress();
      run_->setText(Q(FormatRunProgress(run, std::chrono::steady_clock::now() - run.started)));
    }
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
      if (w.controls()[i].changed) Apply(widgets_[i], w.controls()[i]);
    }
    if (w.verdict_changed()) ShowVerdict(w);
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
    std::erase_if(open_, [this](const QPointer<QWidget>& f) { return f == nullptr || f == form_.data(); });
    if (form_ != nullptr) form_->hide();
    delete form_.data();
  }

 private:
  QWidget* Make(Window& w, const ControlState& c, const DialogUnits& du);
  void ShowVerdict(const Window& w);
  void Apply(QWidget* widget, const ControlState& c);
  QWidget* Named(const std::string& name) const {
    return form_->findChild<QWidget*>(Q(name));
  }

  OpenForms& open_;
  const WindowSpec* spec_;  // the window's, which outlives its peer
  // Owned here; the pointer clears itself should an owner window take the
  // form with it first.
  QPointer<Form> form_;
  std::vector<QWidget*> widgets_;  // per control, owned by the form
  QLabel* verdict_ = nullptr;      // under the log, made with the first verdict
  int band_ = 0;                   // the height the verdict added to the window
  QLabel* run_ = nullptr;          // the whole run's line, owned by the form
  QTimer timer_;
};

QtPeer::QtPeer(Window& w, OpenForms& open) : open_(open), spec_(&w.spec()) {
  const WindowSpec& spec = w.spec();
  QWidget* owner = spec.modal ? Owner(open_) : nullptr;
  form_ = new Form(w, owner);
  form_->setObjectName(Q(spec.name));
  form_->setWindowTitle(Q(w.caption()));
  QFont font = ResolveFont(spec.font);
  form_->setFont(font);
  DialogUnits du = UnitsOf(font);
  form_->setFixedSize(du.X(spec.width), du.Y(spec.height));
  // A window of a fixed size offers no maximise button.
  form_->setWindowFlags(form_->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  form_->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  if (spec.modal) form_->setWindowModality(Qt::ApplicationModal);
  for (const ControlState& c : w.controls()) {
    QWidget* widget = Make(w, c, du);
    widgets_.push_back(widget);
    Apply(widget, c);
  }
  if (spec.shows_run) {
    // A line under the controls, so that the window's own layout stays as it
    // is: the labels of the time fields, each under its field, then the whole
    // run; wide enough for its longest text even in a small window.
    const int top = du.Y(spec.height) + du.Y(1);
    int labels_right = 0;
    for (const ControlState& c : w.controls()) {
      if (!LabelBelow(spec, c.spec)) continue;
      auto* label = new QLabel(Q(c.spec.label), form_);
      label->setObjectName(Q(c.spec.name + ":label"));
      label->setGeometry(du.X(c.spec.at.x), top, label->sizeHint().width(), du.Y(kRunLine));
      labels_right = std::max(labels_right, label->geometry().right());
    }
    run_ = new QLabel(form_);
    run_->setObjectName(QStringLiteral("run-progress"));
    run_->setTextFormat(Qt::PlainText);
    const int needed = QFontMetrics(font).horizontalAdvance(Q(LongestRunProgress())) + du.X(4);
    const RunLinePlace line = PlaceRunLine(spec, du, labels_right, needed);
    form_->setFixedSize(line.window_width, line.window_height);
    run_->setGeometry(line.x, line.y, line.width, line.height);
  }
  for (QWidget* child : form_->findChildren<QWidget*>()) child->installEventFilter(form_);
  QObject::connect(&timer_, &QTimer::timeout, [&w] { w.Post(EventKind::kTimer); });
  CentreOn(form_, owner);
  open_.push_back(form_.data());
  form_->show();
}

QWidget* QtPeer::Make(Window& w, const ControlState& c, const DialogUnits& du) {
  const ControlSpec& s = c.spec;
  QWidget* parent = s.parent.empty() ? form_.data() : Named(s.parent);
  if (parent == nullptr) parent = form_.data();
  QWidget* widget = nullptr;
  switch (s.kind) {
    case ControlKind::kButton: {
      auto* button = new QPushButton(parent);
      button->setDefault(s.is_default);
      button->setAutoDefault(s.is_default);
      // Qt takes the default from a button that loses the focus; the window's stays.
      button->setProperty(kDefaultButton, s.is_default);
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
      edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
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
    // A time field is as wide as a time, whatever it shows when it opens.
    if (s.kind == ControlKind::kString && s.picture == Picture::kTimeT4)
      natural.setWidth(std::max(natural.width(), widget->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 "))));
    widget->setGeometry(du.X(s.at.x), du.Y(s.at.y),
                        s.at.width > 0 ? du.X(s.at.width) : natural.width(),
                        s.at.height > 0 ? du.Y(s.at.height) : natural.height());
  }
  return widget;
}

// The verdict stands in a band added under the window, across the log's
// width, so that the controls keep their places and it is never scrolled
// away. The log turns to the first failing line.
void QtPeer::ShowVerdict(const Window& w) {
  QPlainTextEdit* log = nullptr;
  for (std::size_t i = 0; i < widgets_.size() && !log; ++i)
    if (w.controls()[i].spec.kind == ControlKind::kText) log = static_cast<QPlainTextEdit*>(widgets_[i]);
  const Verdict& v = w.verdict();
  if (!verdict_) {
    verdict_ = new QLabel(form_.data());
    verdict_->setObjectName("?VERDICT");
    verdict_->setTextFormat(Qt::PlainText);
    verdict_->setWordWrap(true);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  verdict_->setText(Q(v.text));
  verdict_->setStyleSheet(v.failed ? "QLabel { color: #c00000; font-weight: bold; }" : "");
  const int margin = 6;
  const int x = log ? log->mapTo(form_.data(), QPoint(0, 0)).x() : margin;
  const int width = log ? log->width() : form_->width() - 2 * margin;
  const int top = form_->height() - band_;
  const int height = v.text.empty() ? 0 : verdict_->heightForWidth(width);
  verdict_->setGeometry(x, top, width, height);
  band_ = v.text.empty() ? 0 : height + margin;
  form_->setFixedSize(form_->width(), top + band_);
  verdict_->setVisible(!v.text.empty());
  if (log && v.first_failing_line >= 0) {
    QTextBlock block = log->document()->findBlockByNumber(v.first_failing_line);
    if (block.isValid()) {
      QTextCursor at(block);
      log->setTextCursor(at);
      log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
      log->ensureCursorVisible();
    }
  }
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
      // Enter closes the window after a run without reaching for the mouse.
      if (c.spec.is_default && c.enabled && c.visible) widget->setFocus(Qt::OtherFocusReason);
      break;
    case ControlKind::kPrompt:
    case ControlKind::kString:
      static_cast<QLabel*>(widget)->setText(Q(LabelBelow(*spec_, c.spec) ? c.shown : Displayed(c)));
      break;
    case ControlKind::kProgress:
      static_cast<QProgressBar*>(widget)->setValue(int(c.value));
      break;
    case ControlKind::kText: {
      // Shown without the blanks that pad the lines out to their columns, so
      // that a padded line does not call for a horizontal scroll bar.
      auto* edit = static_cast<QPlainTextEdit*>(widget);
      if (c.replaced) {
        edit->setPlainText(Q(WithoutTrailingBlanks(c.shown)));
      } else {
        // The line painted last may have been unfinished, its blanks dropped:
        // it is painted again from its start.
        std::string_view shown(c.shown);
        std::size_t line = 0;
        if (std::size_t lf = shown.rfind('\n', c.painted - 1); c.painted > 0 && lf != std::string_view::npos)
          line = lf + 1;
        QTextCursor end(edit->document());
        end.movePosition(QTextCursor::End);
        end.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        end.insertText(Q(WithoutTrailingBlanks(shown.substr(line))));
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

// Warnings Qt gives about the runtime folder of the session (no
// XDG_RUNTIME_DIR, or one that belongs to another user, as under root): Qt
// makes do without it, and the operator can do nothing about them.
bool HarmlessWarning(const QString& message) {
  return message.startsWith(QLatin1String("QStandardPaths: ")) &&
         (message.contains(QLatin1String("XDG_RUNTIME_DIR")) ||
          message.contains(QLatin1String("runtime directory")));
}

QtMessageHandler next_handler = nullptr;

QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::kInformation: return QMessageBox::Information;
    case MessageKind::kWarning: return QMessageBox::Warning;
    case MessageKind::kError: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// The name the program was started by, for the titles of its message boxes.
QString ProgramName() {
  QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  return name.isEmpty() ? QStringLiteral("vrk") : name;
}

void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && HarmlessWarning(message)) return;
  next_handler(type, context, message);
}

class QtBackend final : public Backend {
 public:
  QtBackend() {
    if (next_handler == nullptr) next_handler = qInstallMessageHandler(FilterMessages);
    if (QApplication::instance() == nullptr) {
      app_ = std::make_unique<QApplication>(argc_, argv_);
      QCoreApplication::setApplicationName(ProgramName());
      // Qt's own texts (the buttons and labels of its dialogs) in Russian.
      if (translator_.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&translator_);
      }
    }
  }

  ~QtBackend() override {
    for (; busy_ > 0; --busy_) QApplication::restoreOverrideCursor();
  }

  void Message(std::string_view text, std::string_view caption, MessageKind kind) override {
    QMessageBox box(IconOf(kind), caption.empty() ? QCoreApplication::applicationName() : Q(caption), Q(text),
                    QMessageBox::NoButton, Owner(open_));
    box.setObjectName("message");
    box.setTextFormat(Qt::PlainText);
    box.addButton(Q(kOk.caption), QMessageBox::AcceptRole);
    box.exec();
  }

  std::optional<std::string> OpenFile(const FileRequest& request) override {
    QFileDialog dialog(Owner(open_), Q(request.title), QDir::currentPath());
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
    return std::make_unique<QtPeer>(window, open_);
  }

 private:
  static inline char program_[] = "vrk";
  static inline char* argv_[] = {program_, nullptr};
  static inline int argc_ = 1;
  std::unique_ptr<QApplication> app_;
  QTranslator translator_;
  OpenForms open_;
  int busy_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeQtBackend() { return std::make_unique<QtBackend>(); }

bool QtPlatformInstalled(std::string_view platform) {
  QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1String("/platforms"));
  return !plugins.entryList({QLatin1String("libq") + Q(platform) + QLatin1String("*")}, QDir::Files).isEmpty();
}

}  // namespace vrk::ui
