/*
 * Builds edit boxes and tells the user's edits from the program's. Each unit remembers its last
 * content twice, as the widget's text and in the system's code page. Comparing the widget with the
 * first shows whether the second still holds or must be converted again. A property on the widget
 * marks changes while the program makes them.
 */
#include "platform/qt/edit_box.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

namespace korvane::platform::qt {
namespace {

// Marks a content change as the program's own while it is made.
const char* const kSettingProperty = "korvaneSetting";

// Of the characters typed, only digits and "-" go in.
class DigitsAndMinus final : public QValidator {
 public:
  using QValidator::QValidator;
  // Filters in place and accepts the result, so pasted text loses its other characters instead of
  // being refused. The cursor moves back by the characters dropped before it: "12a3" with the
  // cursor at 3 becomes "123" with the cursor at 2.
  State validate(QString& input, int& position) const override {
    QString kept;
    int before = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
      const QChar c = input[i];
      if ((c >= u'0' && c <= u'9') || c == u'-') {
        kept += c;
        if (i < position) ++before;
      }
    }
    input = kept;
    position = before;
    return Acceptable;
  }
};

// An edit box's content as the system sees it, with CR LF line ends.
QString contentOf(QWidget* widget) {
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
    return plain->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
  return {};
}

}  // namespace

QWidget* makeEditBox(const UnitDefinition& definition, QWidget* parent, QObject* context,
                     std::function<void()> edited) {
  if (definition.multiLine) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setAcceptDrops(false);
    // This signal also fires for setPlainText, which is why the property is needed; textEdited,
    // used for the single line, fires for the user's edits only.
    QObject::connect(edit, &QPlainTextEdit::textChanged, context, std::move(edited));
    return edit;
  }
  auto* edit = new QLineEdit(parent);
  edit->setAcceptDrops(false);
  if (definition.digitsAndMinusOnly) edit->setValidator(new DigitsAndMinus(edit));
  QObject::connect(edit, &QLineEdit::textEdited, context, std::move(edited));
  return edit;
}

void setEditText(Unit& unit, const Text& text, const TextBridge& bridge) {
  const QString content = bridge.toQt(text);
  unit.widget->setProperty(kSettingProperty, true);
  if (auto* line = qobject_cast<QLineEdit*>(unit.widget)) line->setText(content);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(unit.widget))
    plain->setPlainText(QString(content).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  unit.widget->setProperty(kSettingProperty, false);
  // The widget may not hold exactly what it was given, so it is read back. When it matches, the
  // original bytes are kept without a round trip; "a\nb" in a multi-line box reads back with CR LF
  // and is converted anew.
  unit.lastQt = contentOf(unit.widget);
  unit.lastText = unit.lastQt == content ? text : bridge.fromQt(unit.lastQt);
}

Text editText(const Unit& unit, const TextBridge& bridge) {
  const QString now = contentOf(unit.widget);
  return now == unit.lastQt ? unit.lastText : bridge.fromQt(now);
}

bool editedByUser(Unit& unit, const TextBridge& bridge) {
  if (unit.widget->property(kSettingProperty).toBool()) return false;
  const QString now = contentOf(unit.widget);
  // A signal without a difference is no edit. Storing the new content below makes a second call
  // return false until the next change.
  if (now == unit.lastQt) return false;
  unit.lastQt = now;
  unit.lastText = bridge.fromQt(now);
  return true;
}

}  // namespace korvane::platform::qt
