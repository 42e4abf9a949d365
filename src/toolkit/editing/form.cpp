#include "toolkit/editing/form.h"

namespace brevane::toolkit {

namespace {
// Lets fields find their form; a new generation rebuilds them.
class FormScope : public InheritedWidget {
public:
    FormScope(FormState *form, int generation, WidgetRef child)
        : InheritedWidget(Key(), std::move(child)), form(form), generation(generation) {}
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return static_cast<const FormScope &>(old).generation != generation;
    }
    FormState *const form;
    const int generation;
};
} // namespace

std::unique_ptr<State> Form::createState() const
{
    return std::make_unique<FormState>();
}

FormState *Form::maybeOf(BuildContext &context)
{
    const FormScope *scope = context.dependOnInheritedWidgetOfExactType<FormScope>();
    return scope ? scope->form : nullptr;
}

WidgetRef FormState::build(BuildContext &)
{
    return std::make_shared<FormScope>(this, m_generation, widget().args.child);
}

void FormState::fieldDidChange()
{
    if (widget().args.onChanged)
        widget().args.onChanged();
    m_interacted = true;
    // Fields validate on their next build.
    setState([this] { ++m_generation; });
}

bool FormState::validate()
{
    return validateGranularly().empty();
}

std::vector<FormFieldStateBase *> FormState::validateGranularly()
{
    std::vector<FormFieldStateBase *> failed;
    const std::set<FormFieldStateBase *> fields = m_fields;
    for (FormFieldStateBase *field : fields)
        if (!field->validate())
            failed.push_back(field);
    setState([this] { ++m_generation; });
    return failed;
}

void FormState::save()
{
    const std::set<FormFieldStateBase *> fields = m_fields;
    for (FormFieldStateBase *field : fields)
        field->save();
}

void FormState::reset()
{
    m_interacted = false;
    const std::set<FormFieldStateBase *> fields = m_fields;
    for (FormFieldStateBase *field : fields)
        field->reset();
    setState([this] { ++m_generation; });
}

} // namespace brevane::toolkit
