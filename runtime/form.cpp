#include "runtime/form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

namespace {
// Assistive technology reads each window of the game as a window (a frame),
// named by its title, not as an anonymous filler. A Form has no meta-object
// of its own, so it is asked for under "QWidget".
QAccessibleInterface* FormInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget"))
        return nullptr;
    if (auto* form = dynamic_cast<Form*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}
} // namespace

Form::Form(Forms& owner) : forms(owner), runtime(owner.runtime())
{
    static const bool installed = [] {
        QAccessible::installFactory(&FormInterface);
        return true;
    }();
    (void)installed;
}

Forms::~Forms()
{
    for (auto& [type, form] : loaded_)
        delete form.data();
    for (const QPointer<Form>& form : unloaded_)
        delete form.data();
}

void Forms::Unload(std::type_index type)
{
    const auto it = loaded_.find(type);
    if (it == loaded_.end())
        return;
    Form* form = it->second.data();
    loaded_.erase(it);
    if (!form)
        return;
    for (QTimer* timer : form->findChildren<QTimer*>())
        timer->stop();
    form->hide();
    // The caller is usually one of the window's own handlers, still on the stack.
    form->deleteLater();
    unloaded_.emplace_back(form);
}
