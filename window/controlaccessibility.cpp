// SPDX-License-Identifier: MIT
#include "controlaccessibility.h"

#include "window/timage.h"
#include "window/tshape.h"
#include "window/tstatictext.h"

#include <QAccessibleWidget>

namespace ohmara {

namespace {

// Gives Qt interfaces that describe the window, its shapes, its link and its logo to assistive
// technology. Once installed, the factory is asked by class name and picks the interface, whose
// press action calls the control's own press(). Hiding goes through a dynamic property with this
// name: it is set on the widget and read again whenever the window's children are listed.
constexpr const char* kHidden = "ohmaraHiddenFromAssistiveTech";

// A widget without the property gives an invalid QVariant, which is false, so widgets are listed
// unless marked.
bool hidden(const QObject* o) { return o->property(kHidden).toBool(); }

class ShapeAccessible : public QAccessibleWidget {
  public:
    // The role is fixed here, while state and actions ask isPressable() on each call. A shape must
    // therefore know whether it is pressable before Qt first asks for its interface.
    explicit ShapeAccessible(TShape* shape)
        : QAccessibleWidget(shape, shape->isPressable() ? QAccessible::RadioButton
                                                        : QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (shape()->isPressable()) {
            s.checkable = true;
            s.checked = shape()->isChecked();
        }
        return s;
    }
    // Press comes first, before the actions Qt adds itself, such as setting the focus.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (shape()->isPressable()) names.prepend(pressAction());
        return names;
    }
    // A press on a shape that is not pressable goes to the base class, in step with actionNames(),
    // which does not list it.
    void doAction(const QString& name) override {
        if (name == pressAction() && shape()->isPressable())
            shape()->press();
        else
            QAccessibleWidget::doAction(name);
    }

  private:
    // The cast holds because factory() makes this interface only for a TShape.
    TShape* shape() const { return static_cast<TShape*>(widget()); }
};

// A control whose click is its one action, open to assistive technology
// as the press action.
template <typename Control, QAccessible::Role kRole>
class PressableAccessible : public QAccessibleWidget {
  public:
    explicit PressableAccessible(Control* control) : QAccessibleWidget(control, kRole) {}

    // Only the link reports itself as linked; the logo shares this code with the button role.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = kRole == QAccessible::Link;
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name == pressAction())
            static_cast<Control*>(widget())->press();
        else
            QAccessibleWidget::doAction(name);
    }
};

using LinkAccessible = PressableAccessible<TStaticText, QAccessible::Link>;
using LogoAccessible = PressableAccessible<TImage, QAccessible::Button>;

// The window, whose children may include hidden ones. Without its own role
// it would be a client area, which assistive technology lists as a filler.
class ContainerAccessible : public QAccessibleWidget {
  public:
    explicit ContainerAccessible(QWidget* widget)
        : QAccessibleWidget(widget,
                            widget->isWindow() ? QAccessible::Window : QAccessible::Client) {}

    // Counting, fetching and finding all use shown(), so their indexes agree: with children A,
    // hidden B and C, the count is 2 and C has index 1.
    int childCount() const override { return static_cast<int>(shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = shown();
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }
    // The type is tested before the cast. A hidden widget or one deeper in the tree is not in the
    // list and gives -1 as well.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
        return static_cast<int>(shown().indexOf(static_cast<QWidget*>(child->object())));
    }

  private:
    // children() also holds layouts and other objects that are no widgets, and dialogs, which are
    // windows of their own. Visibility is not asked here; the widget's own state reports it.
    QList<QWidget*> shown() const {
        QList<QWidget*> children;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !hidden(w)) children.append(w);
        }
        return children;
    }
};

// Names must match the meta-object's, namespace included; after a rename the control would
// silently get Qt's standard interface. Qt also tries the names of base classes, so subclasses
// match too. Qt owns what is returned, and null leaves the object to other factories.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("ohmara::TShape"))
        return new ShapeAccessible(static_cast<TShape*>(object));
    if (className == QLatin1String("ohmara::TStaticText"))
        return new LinkAccessible(static_cast<TStaticText*>(object));
    if (className == QLatin1String("ohmara::TImage"))
        return new LogoAccessible(static_cast<TImage*>(object));
    if (className == QLatin1String("ohmara::TForm1"))
        return new ContainerAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void installControlAccessibility() {
    // A static local is initialised once, so later calls install nothing.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

// Affects only the parent's list of children, so it works for direct children of the window.
void hideFromAssistiveTech(QWidget* widget) { widget->setProperty(kHidden, true); }

} // namespace ohmara
