/*
 * Wraps Qt widgets in Control objects that fire the program's handlers (Click, Change, GotFocus,
 * LostFocus, KeyDown, KeyPress, MouseMove, Timer) and keep a focus owner of the program's own,
 * apart from Qt's focus widget. Each Control registers its widget in a widget-to-control table and
 * sets itself on the widget's hook object, through which the focus, key and mouse hooks arrive;
 * the destructor undoes both and deletes the widget. Focus moves through takeFocus, which fires
 * LostFocus on the old owner before GotFocus on the new one, and a handler may send the focus
 * elsewhere in between. Key events pass through KeyDown, then KeyPress, and either may swallow or
 * change the key before the widget sees it. The control kinds each choose a widget subclass, the
 * palette roles their colours go to and which Qt signal becomes Click or Change; Timer instead
 * wraps a QTimer that its form keeps a record of.
 */
#include "platform/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/Beep.h"
#include "platform/Colours.h"
#include "platform/ControlsWidgets.h"
#include "platform/Cp1252.h"
#include "platform/TextOrder.h"

namespace {

// The control that has the program's focus. Qt's own focus widget is not
// enough: it goes away when another program's window or a message box is
// activated (which is no LostFocus here), and it does not move while the
// window is inactive (which a click from code must not depend on).
Control *focusOwner = nullptr;
// The control that last lost the program's focus, set by takeFocus and focusOutHook; cleared when
// that control is destroyed or its form is forgotten.
Control *focusOwnerBefore = nullptr;

// Function-local table from widget to its control, filled by the Control constructor and emptied
// by its destructor; Control::of looks widgets up in it.
QHash<const QWidget *, Control *> &controlOfWidget()
{
    static QHash<const QWidget *, Control *> controls;
    return controls;
}

// Vertically always centred; Left, and any value the switch does not name, ends as AlignLeft.
Qt::Alignment qtAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Caption text with "&" access keys as a label shows it.
QString withoutMnemonics(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    // An "&" followed by any character is dropped and that character kept as it is, so "&&Save"
    // shows "&Save" and "&File" shows "File"; a lone "&" at the end is dropped.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;   // "&&" shows one "&", "&x" shows "x"
        } else if (caption.at(i) == QLatin1Char('&')) {
            continue;
        }
        shown += caption.at(i);
    }
    return shown;
}

// A check box whose whole rectangle is clickable and whose clicks never reach the grey state.
class CheckBoxWidget : public Hooked<QCheckBox> {
public:
    using Hooked<QCheckBox>::Hooked;

protected:
    // The whole control takes the click, not only the box and its caption.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    // The user toggles between off and on; grey is set by code only.
    void nextCheckState() override
    {
        // PartiallyChecked is not Checked, so a click on a grey box makes it Checked.
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

// An option button that a click can only turn on; turning the others off is done by
// OptionButton::toggled.
class OptionWidget : public Hooked<QRadioButton> {
public:
    using Hooked<QRadioButton>::Hooked;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    // Clicking the selected option keeps it selected (exclusion is ours:
    // Qt's own cannot clear every button of a group).
    void nextCheckState() override
    {
        // Turning on emits toggled, through which OptionButton clears its siblings and fires
        // Click.
        if (!isChecked())
            setChecked(true);
    }
};

// A caption set at the top edge of its label: in some faces the dots of the
// capital umlauts rise above the font's ascent and would be cut off there, so
// the text moves down by what they need, and one pixel more to keep them off
// the edge.
class CaptionWidget : public Hooked<QLabel> {
public:
    // The margin is fitted at construction and again on every font change.
    explicit CaptionWidget(QWidget *parent) : Hooked<QLabel>(parent) { fitTopMargin(); }

protected:
    void changeEvent(QEvent *event) override
    {
        Hooked<QLabel>::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            fitTopMargin();
    }

private:
    void fitTopMargin()
    {
        const QFontMetrics fm(font());
        // The tight box's top is negative above the baseline, so its negation is the inked height;
        // minus the ascent it is the overshoot. Ink 14 px high with an ascent of 12 gives 2 and a
        // top margin of 3; no overshoot (0) still gives 1; a negative value gives no margin.
        const int above = -fm.tightBoundingRect(QStringLiteral("ÄÖÜÅ")).top() - fm.ascent();
        setContentsMargins(0, above >= 0 ? above + 1 : 0, 0, 0);
    }
};

} // namespace

// Returns where text goes among count sorted lines: after every line that compares less or equal,
// searching only from `from` on, clamped into 0..count. With "A", "C", "E" and text "C": "E" is
// greater so the end is not taken; middle 1 ("C") moves low to 2, middle 2 ("E") moves high to 2,
// and 2 is returned, after the existing "C".
int sortedInsertRow(int count, const std::function<QString(int)> &lineAt, const QString &text,
                    int from)
{
    int low = std::max(0, std::min(from, count));
    int high = count;
    // Lines are often added in order: try the end first.
    if (count > low && compareText(lineAt(count - 1), text) <= 0)
        return count;
    // Lines before low compare less or equal and lines from high on compare greater; the loop
    // narrows the gap until the two meet.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (compareText(lineAt(middle), text) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Turns a Qt key event into the program's numeric key code, 0 for a key with none (which
// runKeyDown passes through unreported). Keypad digits give 96 plus the digit (keypad 5 gives 101)
// and F1 to F24 give 112 on (F3 gives 114).
int keyCodeOf(const QKeyEvent &event)
{
    const int k = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    // Tested before the plain digits, so that keypad digits get codes of their own.
    if (keypad && k >= Qt::Key_0 && k <= Qt::Key_9)
        return 96 + (k - Qt::Key_0);
    // Qt's codes of letters and digits are their upper-case characters.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 112 + (k - Qt::Key_F1);
    // Tested before the switch below, where the same Qt keys off the keypad get other codes: Plus
    // is 107 on the keypad and 187 off it.
    if (keypad) {
        switch (k) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    // Return and Enter share one code, as do Tab and Backtab.
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Return;
    case Qt::Key_Backspace: return key::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Shift: return key::Shift;
    case Qt::Key_Control: return key::Control;
    case Qt::Key_Alt: return key::Menu;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return key::Insert;
    case Qt::Key_Delete: return key::Delete;
    case Qt::Key_Help: return 47;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    default: return 0;
    }
}

// Left, right and middle give bits 1, 2 and 4; other buttons are ignored. Left and middle together
// give 5.
int mouseButtonsOf(Qt::MouseButtons buttons)
{
    int button = 0;
    if (buttons & Qt::LeftButton)
        button |= 1;
    if (buttons & Qt::RightButton)
        button |= 2;
    if (buttons & Qt::MiddleButton)
        button |= 4;
    return button;
}

// Only Shift, Ctrl and Alt are reported; other modifiers give nothing.
int shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= shiftkey::Shift;
    if (modifiers & Qt::ControlModifier)
        shift |= shiftkey::Ctrl;
    if (modifiers & Qt::AltModifier)
        shift |= shiftkey::Alt;
    return shift;
}

// --- ControlParent, Control ---------------------------------------------

ControlParent::ControlParent(Frame &frame) : widget_(frame.widget()) {}
// A ControlParent only holds the widget that child controls are created in.
ControlParent::ControlParent(PictureBox &box) : widget_(box.widget()) {}

// form_ is the parent's top-level window when that is a Form, else null; a control without a form
// always takes events.
Control::Control(QWidget *widget, const ControlParent &parent, const QString &name)
    : widget_(widget), hooked_(dynamic_cast<HookedWidget *>(widget)),
      form_(parent.widget() ? qobject_cast<Form *>(parent.widget()->window()) : nullptr)
{
    // The widget must derive from HookedWidget: the hooks find this control through
    // hooked_->control.
    Q_ASSERT(hooked_);
    widget->setObjectName(name);
    // Qt does not publish objectName to accessibility tools; the name goes
    // there as the description, the accessible name stays the visible text.
    widget->setAccessibleDescription(name);
    // Mouse events this widget does not accept do not go on to its parent.
    widget->setAttribute(Qt::WA_NoMousePropagation);
    // Shown with its window, hidden only by setVisible(false).
    widget->setVisible(true);
    hooked_->control = this;
    controlOfWidget().insert(widget, this);
}

// Drops this control from the focus slots, the connections and the widget table before deleting
// its widget.
Control::~Control()
{
    if (focusOwner == this)
        focusOwner = nullptr;
    if (focusOwnerBefore == this)
        focusOwnerBefore = nullptr;
    // Disconnecting first keeps signals sent while the widget is deleted from reaching this
    // control's handlers.
    for (const QMetaObject::Connection &connection : connections_)
        QObject::disconnect(connection);
    // With a null widget_ there is nothing to unregister or delete.
    if (widget_) {
        controlOfWidget().remove(widget_);
        hooked_->control = nullptr;
        // Qt would hand the focus to a sibling whose control may already be
        // gone with the rest of the window.
        if (widget_->hasFocus())
            widget_->clearFocus();
        delete widget_.data();
    }
}

QString Control::Name() const
{
    return widget_ ? widget_->objectName() : QString();
}

// The form decides; without one, events are always taken.
bool Control::takesEvents() const
{
    return !form_ || form_->takesEvents();
}

// Returns false when no handler is set; otherwise calls it through run and passes on run's result.
bool Control::fire(const std::function<void()> &handler)
{
    if (!handler)
        return false;
    return run([&] { handler(); });
}

// Positions and sizes are in twips and converted to pixels.
void Control::Move(int left, int top)
{
    widget_->move(pixelsFromTwips(left), pixelsFromTwips(top));
}

void Control::Move(int left, int top, int width, int height)
{
    // Negative sizes become 0.
    widget_->setGeometry(pixelsFromTwips(left), pixelsFromTwips(top),
                         std::max(0, pixelsFromTwips(width)), std::max(0, pixelsFromTwips(height)));
}

// Read back from the widget's pixel geometry.
int Control::Left() const { return twipsFromPixels(widget_->x()); }
int Control::Top() const { return twipsFromPixels(widget_->y()); }
int Control::Width() const { return twipsFromPixels(widget_->width()); }
int Control::Height() const { return twipsFromPixels(widget_->height()); }

// The widget's own flag: true for a shown control even while its window is not yet shown.
bool Control::Visible() const
{
    return !widget_->isHidden();
}

void Control::setVisible(bool visible)
{
    Form::HandlerScope scope(form_);
    widget_->setVisible(visible);
}

bool Control::Enabled() const
{
    // The control's own setting, not whether its container is enabled.
    return !widget_->testAttribute(Qt::WA_ForceDisabled);
}

void Control::setEnabled(bool enabled)
{
    Form::HandlerScope scope(form_);
    widget_->setEnabled(enabled);
}

// True for StrongFocus, which setTabStop(true) sets, and for TabFocus.
bool Control::TabStop() const
{
    return widget_->focusPolicy() & Qt::TabFocus;
}

// A widget that never takes the focus stays so; turning the tab stop off leaves focus by click.
void Control::setTabStop(bool on)
{
    if (widget_->focusPolicy() == Qt::NoFocus)
        return;
    widget_->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

QString Control::ToolTipText() const
{
    return widget_->toolTip();
}

void Control::setToolTipText(const QString &text)
{
    widget_->setToolTip(text);
}

void Control::Refresh()
{
    // Paints at once rather than at the next event loop pass.
    widget_->repaint();
}

// The program's focus owner, which can differ from Qt's focus widget.
Control *Control::focused()
{
    return focusOwner;
}

Control *Control::focusedBefore()
{
    return focusOwnerBefore;
}

bool Control::hasFocus() const
{
    return focusOwner == this;
}

// Walks from the widget up its parents until a registered one is found, so a child widget without
// a control of its own resolves to the control around it; it stops at the window, so a control of
// another window is never returned.
Control *Control::of(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (Control *control = controlOfWidget().value(widget))
            return control;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

void Control::SetFocus()
{
    Form::HandlerScope scope(form_);
    // A disabled, hidden or never-focusable control is left as it is, with no focus events.
    if (!widget_->isEnabled() || !widget_->isVisibleTo(widget_->window())
        || widget_->focusPolicy() == Qt::NoFocus)
        return;
    // In the active window Qt sends the focus events at once; otherwise it
    // only notes the widget for later, so the program's focus moves here.
    widget_->setFocus(Qt::OtherFocusReason);
    // Returns at once when Qt's focus-in already made this the owner.
    takeFocus();
}

// Moves the program's focus here: LostFocus on the old owner, then GotFocus here, skipped when
// this form takes no events.
void Control::takeFocus()
{
    if (focusOwner == this || !takesEvents())
        return;
    Form::HandlerScope scope(form_);
    Control *previous = focusOwner;
    // Cleared before LostFocus runs, so that a SetFocus in that handler leaves a new owner that
    // the check below respects.
    focusOwner = nullptr;
    if (previous) {
        // (Without one, the window system took the focus from there and the
        // focus-out already noted it.)
        focusOwnerBefore = previous;
        previous->fire(previous->onLostFocus);
    }
    // The LostFocus handler may have sent the focus elsewhere itself.
    if (!focusOwner && takesEvents()) {
        focusOwner = this;
        fire(onGotFocus);
    }
}

// Ends the focus of that form's owner, firing its LostFocus, without handing the focus to another
// control and without noting it as the one before.
void Control::commitFocusOf(Form *form)
{
    if (focusOwner && focusOwner->form_ == form) {
        Control *committed = focusOwner;
        focusOwner = nullptr;
        committed->fire(committed->onLostFocus);
    }
}

// Drops the form's controls from both focus slots without running any handler.
void Control::forgetFocusOf(Form *form)
{
    if (focusOwner && focusOwner->form_ == form)
        focusOwner = nullptr;
    if (focusOwnerBefore && focusOwnerBefore->form_ == form)
        focusOwnerBefore = nullptr;
}

void Control::focusInHook(QFocusEvent *)
{
    takeFocus();
}

void Control::focusOutHook(QFocusEvent *event)
{
    // Only the owner reports a loss; a focus-out of a control the program already moved away from
    // is ignored.
    if (focusOwner != this)
        return;
    // The focus comes back when the popup closes or the program is active
    // again; the user has not left the control. (Qt moves the focus into an
    // open popup's list in a second step, with another reason.)
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason
        || QApplication::activePopupWidget())
        return;
    // Focus gone to another window: when a control of the program gets it
    // there, that commits this one (takeFocus); a dialog of other code or
    // another program does not.
    const QWidget *next = QApplication::focusWidget();
    if (next && widget_ && next->window() != widget_->window())
        return;
    // Owner cleared before LostFocus runs, so that the handler may set the focus anew.
    focusOwner = nullptr;
    focusOwnerBefore = this;
    fire(onLostFocus);
}

// Lets the widget move the focus to the next control, then makes the control now holding the
// window's focus widget the owner.
void Control::moveFocusOn(HookedWidget &widget)
{
    widget.moveFocusOn();
    // Follow the move also where Qt sent no focus event (inactive window).
    if (QWidget *window = widget_ ? widget_->window() : nullptr) {
        if (Control *next = Control::of(window->focusWidget()))
            next->takeFocus();
    }
}

// keyCode is in and out: the form's previewKeyDown sees it first, then onKeyDown, and either may
// set it to 0 to swallow the key. Returns false when swallowed; true when the key goes on,
// including when it had no code or the form takes no events.
bool Control::runKeyDown(int &keyCode, int shift)
{
    if (keyCode == 0 || !takesEvents())
        return true;
    if (form_) {
        form_->previewKeyDown(keyCode, shift);
        if (keyCode == 0)
            return false;
    }
    if (onKeyDown)
        run([&] { onKeyDown(keyCode, shift); });
    return keyCode != 0;
}

// Like runKeyDown for the character: false when the KeyPress handler set it to 0, true otherwise
// or when there is no handler.
bool Control::runKeyPress(int &keyAscii)
{
    if (keyAscii == 0 || !onKeyPress || !takesEvents())
        return true;
    run([&] { onKeyPress(keyAscii); });
    return keyAscii != 0;
}

bool Control::keyPressHook(QKeyEvent *event, HookedWidget &widget)
{
    // For controls other than text boxes Enter does not move the focus and no character is
    // refused.
    return boxKeyPress(event, widget, false, false);
}

// Returns true when the key is dealt with here (swallowed, refused, or passed on changed) and
// false to let the widget handle the original event.
bool Control::boxKeyPress(QKeyEvent *event, HookedWidget &widget, bool enterMovesOn,
                          bool refuseUnencodable)
{
    int keyCode = keyCodeOf(*event);
    if (!runKeyDown(keyCode, shiftStateOf(event->modifiers())))
        return true;
    // A KeyDown handler may have unloaded the form or deleted the widget.
    if (!takesEvents() || !widget_)
        return false;

    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = event->text();
    int ascii = 0;
    // Enter gives 13, a single character other than 0x7F gives its code, and anything else 0,
    // which runKeyPress passes through without a KeyPress.
    if (enter)
        ascii = 13;
    else if (text.size() == 1 && text.at(0).unicode() != 0x7F)
        ascii = text.at(0).unicode();
    // Kept to tell whether the KeyPress handler replaced the character.
    const int typed = ascii;
    if (!runKeyPress(ascii))
        return true;
    if (!takesEvents() || !widget_)
        return true;

    if (enter && enterMovesOn) {
        // Unless a handler already moved the focus elsewhere.
        if (focusOwner == this || widget_->hasFocus())
            moveFocusOn(widget);
        return true;
    }
    // When the character was replaced, the new one is what the widget gets typed.
    const QString typedText = ascii != typed ? QString(QChar(char16_t(ascii))) : text;
    // A character the cp1252 code page cannot hold is refused with a beep and never reaches the
    // box.
    if (refuseUnencodable && !typedText.isEmpty() && !cp1252::canEncode(typedText)) {
        beep();
        return true;
    }
    // The widget gets a copy carrying the new character, and whether it accepted that copy becomes
    // the answer to the original event.
    if (ascii != typed) {
        QKeyEvent changed(event->type(), event->key(), event->modifiers(), typedText,
                          event->isAutoRepeat(), ushort(event->count()));
        widget.passKeyPress(&changed);
        event->setAccepted(changed.isAccepted());
        return true;
    }
    return false;
}

void Control::mouseMoveHook(QMouseEvent *event)
{
    if (!onMouseMove)
        return;
    const QPointF at = event->position();
    const int button = mouseButtonsOf(event->buttons());
    const int shift = shiftStateOf(event->modifiers());
    // Positions reach the handler in twips, scaled from the pixel position.
    run([&] { onMouseMove(button, shift, at.x() * TwipsPerPixel, at.y() * TwipsPerPixel); });
}

bool Control::isClick(QMouseEvent *event) const
{
    // A left-button release inside the control counts as a click; releasing after dragging off it
    // does not.
    return event->button() == Qt::LeftButton && widget_
           && widget_->rect().contains(event->position().toPoint());
}

// Only notes the roles; they take effect when a colour or the fill is next set.
void Control::setColourRoles(std::vector<QPalette::ColorRole> back,
                             std::vector<QPalette::ColorRole> fore, bool fills)
{
    backRoles_ = std::move(back);
    foreRoles_ = std::move(fore);
    fillsBackground_ = fills;
}

void Control::setFillsBackground(bool fills)
{
    fillsBackground_ = fills;
    applyColours();
}

void Control::setBackColor(double colour)
{
    backColor_ = colour;
    applyColours();
}

void Control::setForeColor(double colour)
{
    foreColor_ = colour;
    applyColours();
}

void Control::applyColours()
{
    QPalette palette = widget_->palette();
    // -1 means no colour set: the roles keep what the widget inherited.
    if (backColor_ != -1) {
        for (QPalette::ColorRole role : backRoles_)
            palette.setColor(role, colourFromValue(backColor_));
    }
    if (foreColor_ != -1) {
        for (QPalette::ColorRole role : foreRoles_)
            palette.setColor(role, colourFromValue(foreColor_));
    }
    widget_->setPalette(palette);
    // Filling is turned on only once a back colour exists; a control that should not fill has it
    // turned off.
    if (fillsBackground_ && backColor_ != -1)
        widget_->setAutoFillBackground(true);
    else if (!fillsBackground_)
        widget_->setAutoFillBackground(false);
}

// All font getters read the widget's current font.
QString Control::FontName() const { return widget_->font().family(); }
double Control::FontSize() const { return widget_->font().pointSizeF(); }
bool Control::FontBold() const { return widget_->font().bold(); }
bool Control::FontItalic() const { return widget_->font().italic(); }
bool Control::FontUnderline() const { return widget_->font().underline(); }

void Control::setFontName(const QString &family)
{
    // Each font setter changes one property of a copy of the widget's font and sets it back.
    QFont font = widget_->font();
    font.setFamily(family);
    widget_->setFont(font);
}

void Control::setFontSize(double points)
{
    // Zero, negative and NaN sizes are ignored; !(points > 0) is also true for NaN.
    if (!(points > 0))
        return;
    QFont font = widget_->font();
    font.setPointSizeF(points);
    widget_->setFont(font);
}

void Control::setFontBold(bool on)
{
    QFont font = widget_->font();
    font.setBold(on);
    widget_->setFont(font);
}

void Control::setFontItalic(bool on)
{
    QFont font = widget_->font();
    font.setItalic(on);
    widget_->setFont(font);
}

void Control::setFontUnderline(bool on)
{
    QFont font = widget_->font();
    font.setUnderline(on);
    widget_->setFont(font);
}

// --- Label ----------------------------------------------------------------

Label::Label(const ControlParent &parent, const QString &name)
    : Control(new CaptionWidget(parent.widget()), parent, name)
{
    // Captions are plain text: a "<" in a name is no markup.
    label()->setTextFormat(Qt::PlainText);
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Mouse move events arrive without a button pressed.
    label()->setMouseTracking(true);
    // A label fills its background once a back colour is set.
    setColourRoles({QPalette::Window}, {QPalette::WindowText}, true);
}

QLabel *Label::label() const
{
    return static_cast<QLabel *>(widget());
}

void Label::setCaption(const QString &caption)
{
    caption_ = caption;
    showCaption();
}

void Label::showCaption()
{
    // caption_ keeps the text as set, so switching UseMnemonic shows it anew either way.
    label()->setText(useMnemonic_ ? withoutMnemonics(caption_) : caption_);
    if (autoSize_)
        label()->adjustSize();
}

void Label::setAlignment(Alignment alignment)
{
    alignment_ = alignment;
    // Only the horizontal part is taken; the text stays at the top.
    label()->setAlignment((qtAlignment(alignment) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}

bool Label::WordWrap() const
{
    return label()->wordWrap();
}

void Label::setWordWrap(bool on)
{
    label()->setWordWrap(on);
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    if (on)
        label()->adjustSize();
}

void Label::setBackStyle(int style)
{
    // BackStyle 0 leaves the background unfilled, any other value fills it.
    setFillsBackground(style != 0);
}

void Label::setUseMnemonic(bool on)
{
    useMnemonic_ = on;
    showCaption();
}

void Label::mouseReleaseHook(QMouseEvent *event)
{
    if (isClick(event))
        fire(onClick);
}

void Label::mouseDoubleClickHook(QMouseEvent *event)
{
    // Fires for any left-button double click, wherever it lands.
    if (event->button() == Qt::LeftButton)
        fire(onDblClick);
}

// --- TextBox --------------------------------------------------------------

TextBox::TextBox(const ControlParent &parent, const QString &name)
    : Control(new Hooked<QLineEdit>(parent.widget()), parent, name)
{
    edit()->setValidator(new FileCodePageValidator(edit()));
    setColourRoles({QPalette::Base}, {QPalette::Text}, false);
    // keep stores the connection so the destructor can disconnect it.
    keep(QObject::connect(edit(), &QLineEdit::textChanged, edit(), [this] { textChanged(); }));
}

QLineEdit *TextBox::edit() const
{
    return static_cast<QLineEdit *>(widget());
}

QString TextBox::Text() const
{
    return edit()->text();
}

void TextBox::setText(const QString &text)
{
    // Setting the same text does nothing and fires no Change.
    if (text == edit()->text())
        return;
    Form::HandlerScope scope(form());
    // Saved and restored rather than reset, so a setText inside another setText still counts as
    // code when the outer call ends.
    const bool outer = settingText_;
    settingText_ = true;
    edit()->setText(text);
    settingText_ = outer;
}

void TextBox::textChanged()
{
    // A Change handler that sets the text does not run itself again.
    if (inChange_)
        return;
    // changeTyped_ is true during Change only when the user typed the change.
    inChange_ = true;
    changeTyped_ = !settingText_;
    fire(onChange);
    changeTyped_ = false;
    inChange_ = false;
}

void TextBox::setMaxLength(int length)
{
    maxLength_ = std::max(0, length);
    // 0, and any negative length, which becomes 0, leave the box at its 32767-character cap.
    edit()->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

bool TextBox::Locked() const
{
    return edit()->isReadOnly();
}

void TextBox::setLocked(bool on)
{
    edit()->setReadOnly(on);
}

Alignment TextBox::alignment() const
{
    const Qt::Alignment a = edit()->alignment();
    if (a & Qt::AlignRight)
        return Alignment::Right;
    if (a & Qt::AlignHCenter)
        return Alignment::Center;
    return Alignment::Left;
}

void TextBox::setAlignment(Alignment alignment)
{
    edit()->setAlignment(qtAlignment(alignment));
}

int TextBox::SelStart() const
{
    // The start of the selection, or the cursor when nothing is selected.
    return edit()->hasSelectedText() ? edit()->selectionStart() : edit()->cursorPosition();
}

void TextBox::setSelStart(int start)
{
    edit()->setCursorPosition(std::clamp(start, 0, int(edit()->text().size())));
}

int TextBox::SelLength() const
{
    return edit()->hasSelectedText() ? int(edit()->selectedText().size()) : 0;
}

void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    const int size = int(edit()->text().size());
    // The length is clamped to what follows the start: with 5 characters, start 3 and length 10
    // gives 2.
    edit()->setSelection(start, std::clamp(length, 0, size - start));
}

void TextBox::SetFocusSelected()
{
    SetFocus();
    setSelStart(0);
    setSelLength(int(Text().size()));
}

QString TextBox::SelText() const
{
    return edit()->selectedText();
}

bool TextBox::keyPressHook(QKeyEvent *event, HookedWidget &widget)
{
    // Text boxes move the focus on with Enter and refuse characters outside cp1252.
    return boxKeyPress(event, widget, true, true);
}

void TextBox::mouseReleaseHook(QMouseEvent *event)
{
    if (isClick(event))
        fire(onClick);
}

void TextBox::mouseDoubleClickHook(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        fire(onDblClick);
}

// --- CommandButton --------------------------------------------------------

CommandButton::CommandButton(const ControlParent &parent, const QString &name)
    : Control(new Hooked<QPushButton>(parent.widget()), parent, name)
{
    // The button takes the focus on a click, so the box that had it is
    // committed (LostFocus) before Click; Enter on it clicks it.
    button()->setFocusPolicy(Qt::StrongFocus);
    // Enter on the focused button clicks it.
    button()->setAutoDefault(true);
    setColourRoles({QPalette::Button}, {QPalette::ButtonText}, false);
    keep(QObject::connect(button(), &QPushButton::clicked, button(), [this] { fire(onClick); }));
}

QPushButton *CommandButton::button() const
{
    return static_cast<QPushButton *>(widget());
}

QString CommandButton::Caption() const
{
    return button()->text();
}

void CommandButton::setCaption(const QString &caption)
{
    button()->setText(caption);
}

// A click from code: only on an enabled button, visible within its window, of a form that takes
// events.
void CommandButton::click()
{
    Form::HandlerScope scope(form());
    QPushButton *b = button();
    if (!b->isEnabled() || !b->isVisibleTo(b->window()) || !takesEvents())
        return;
    // Taking the focus first commits the box that had it, so its LostFocus runs before Click, as
    // with a mouse click.
    SetFocus();
    // The LostFocus of the box may have unloaded the window or disabled
    // the button.
    if (!takesEvents() || !b->isEnabled())
        return;
    b->click();
}

// --- CheckBox -------------------------------------------------------------

CheckBox::CheckBox(const ControlParent &parent, const QString &name)
    : Control(new CheckBoxWidget(parent.widget()), parent, name)
{
    checkBox()->setFocusPolicy(Qt::StrongFocus);
    setColourRoles({QPalette::Window}, {QPalette::WindowText}, true);
    keep(QObject::connect(checkBox(), &QCheckBox::stateChanged, checkBox(),
                          [this] { stateChanged(); }));
}

QCheckBox *CheckBox::checkBox() const
{
    return static_cast<QCheckBox *>(widget());
}

QString CheckBox::Caption() const
{
    return checkBox()->text();
}

void CheckBox::setCaption(const QString &caption)
{
    checkBox()->setText(caption);
}

int CheckBox::Value() const
{
    // Unchecked 0, checked 1, grey 2.
    switch (checkBox()->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int value)
{
    // Any value other than 1 or 2 unchecks.
    const Qt::CheckState state = value == 1 ? Qt::Checked
                                 : value == 2 ? Qt::PartiallyChecked
                                              : Qt::Unchecked;
    // An unchanged state sets nothing and fires no Click.
    if (state == checkBox()->checkState())
        return;
    Form::HandlerScope scope(form());
    checkBox()->setCheckState(state);
}

void CheckBox::stateChanged()
{
    const int value = Value();
    // reported_ keeps one state change from firing Click twice.
    if (value == reported_)
        return;
    reported_ = value;
    // A Click handler that changes the value gets no nested Click, though reported_ still follows
    // the new value.
    if (inClick_)
        return;
    inClick_ = true;
    fire(onClick);
    inClick_ = false;
}

// --- OptionButton ---------------------------------------------------------

OptionButton::OptionButton(const ControlParent &parent, const QString &name)
    : Control(new OptionWidget(parent.widget()), parent, name)
{
    // Qt's exclusion is off; toggled clears the others, so code can also clear every option.
    radio()->setAutoExclusive(false);
    radio()->setFocusPolicy(Qt::StrongFocus);
    setColourRoles({QPalette::Window}, {QPalette::WindowText}, true);
    keep(QObject::connect(radio(), &QRadioButton::toggled, radio(),
                          [this](bool on) { toggled(on); }));
}

QRadioButton *OptionButton::radio() const
{
    return static_cast<QRadioButton *>(widget());
}

QString OptionButton::Caption() const
{
    return radio()->text();
}

void OptionButton::setCaption(const QString &caption)
{
    radio()->setText(caption);
}

bool OptionButton::Value() const
{
    return radio()->isChecked();
}

void OptionButton::setValue(bool on)
{
    if (on == radio()->isChecked())
        return;
    Form::HandlerScope scope(form());
    radio()->setChecked(on);
}

void OptionButton::toggled(bool on)
{
    // Only turning on is reported; the options cleared below fire no Click.
    if (!on)
        return;
    // Clear the others of the container first, so that Click sees the
    // group as it now is.
    if (QWidget *container = radio()->parentWidget()) {
        const auto siblings = container->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
        for (QRadioButton *other : siblings) {
            // Only options among the container's direct children, so options of a nested frame
            // form a group of their own, and radio buttons that are not option widgets are left
            // alone.
            if (other != radio() && other->isChecked() && dynamic_cast<OptionWidget *>(other))
                other->setChecked(false);
        }
    }
    if (inClick_)
        return;
    inClick_ = true;
    fire(onClick);
    inClick_ = false;
}

// --- Frame ----------------------------------------------------------------

Frame::Frame(const ControlParent &parent, const QString &name)
    : Control(new Hooked<QGroupBox>(parent.widget()), parent, name)
{
    // Mouse move events arrive without a button pressed.
    box()->setMouseTracking(true);
    setColourRoles({QPalette::Window}, {QPalette::WindowText}, true);
}

QGroupBox *Frame::box() const
{
    return static_cast<QGroupBox *>(widget());
}

QString Frame::Caption() const
{
    return box()->title();
}

void Frame::setCaption(const QString &caption)
{
    box()->setTitle(caption);
}

// --- Image ----------------------------------------------------------------

Image::Image(const ControlParent &parent, const QString &name)
    : Control(new Hooked<QLabel>(parent.widget()), parent, name)
{
    label()->setMouseTracking(true);
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QLabel *Image::label() const
{
    return static_cast<QLabel *>(widget());
}

void Image::setPicture(const QImage &picture)
{
    picture_ = picture;
    showPicture();
}

void Image::setStretch(bool on)
{
    stretch_ = on;
    showPicture();
}

void Image::showPicture()
{
    // A null picture empties the label.
    if (picture_.isNull()) {
        label()->clear();
        return;
    }
    label()->setScaledContents(stretch_);
    label()->setPixmap(QPixmap::fromImage(picture_));
    // Unstretched, the label takes the picture's size; stretched, the picture is scaled to the
    // label.
    if (!stretch_)
        label()->resize(picture_.size());
}

void Image::mouseReleaseHook(QMouseEvent *event)
{
    if (isClick(event))
        fire(onClick);
}

void Image::mouseDoubleClickHook(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        fire(onDblClick);
}

// --- PictureBox -----------------------------------------------------------

PictureBox::PictureBox(const ControlParent &parent, const QString &name)
    : Control(new Hooked<QLabel>(parent.widget()), parent, name)
{
    label()->setMouseTracking(true);
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setColourRoles({QPalette::Window}, {QPalette::WindowText}, true);
}

QLabel *PictureBox::label() const
{
    return static_cast<QLabel *>(widget());
}

void PictureBox::setPicture(const QImage &picture)
{
    picture_ = picture;
    // Unlike Image, the box keeps its size whatever the picture's.
    if (picture.isNull())
        label()->clear();
    else
        label()->setPixmap(QPixmap::fromImage(picture));
}

void PictureBox::mouseReleaseHook(QMouseEvent *event)
{
    if (isClick(event))
        fire(onClick);
}

// --- Timer ----------------------------------------------------------------

Timer::Timer(const ControlParent &parent, const QString &name)
    : form_(parent.widget() ? qobject_cast<Form *>(parent.widget()->window()) : nullptr),
      timer_(new QTimer(parent.widget()))
{
    timer_->setObjectName(name);
    // Every timeout goes through tick, which decides whether the handler runs.
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { tick(); });
    // The form keeps a record of its timers; the destructor removes this one.
    if (form_)
        form_->addTimer(this);
}

Timer::~Timer()
{
    if (form_)
        form_->removeTimer(this);
    delete timer_.data();
}

QString Timer::Name() const
{
    return timer_ ? timer_->objectName() : QString();
}

void Timer::setInterval(int milliseconds)
{
    // A negative interval becomes 0, which stops the timer.
    interval_ = std::max(0, milliseconds);
    update();
}

void Timer::setEnabled(bool on)
{
    // Enabling an enabled timer does not restart its countdown.
    if (on == enabled_)
        return;
    enabled_ = on;
    update();
}

void Timer::update()
{
    if (!timer_)
        return;
    // The timer runs only when enabled, with an interval above 0, and while its form is not
    // unloaded; any other case stops it.
    const bool unloaded = form_ && form_->state_ == Form::State::Unloaded;
    if (enabled_ && interval_ > 0 && !unloaded)
        timer_->start(interval_);
    else
        timer_->stop();
}

void Timer::stop()
{
    // Stops and disables it; the interval is kept.
    enabled_ = false;
    if (timer_)
        timer_->stop();
}

void Timer::tick()
{
    // A tick inside another handler's redraw waits for the next one; a
    // Timer handler that opens a message box does not run again inside it.
    if (inTick_ || insideRedraw() || !onTimer || (form_ && !form_->takesEvents()))
        return;
    // Set before the handler runs and cleared after, so ticks arriving inside it return at once.
    inTick_ = true;
    {
        Form::HandlerScope scope(form_);
        onTimer();
    }
    inTick_ = false;
}
