#pragma once

#include "toolkit/widgets/framework.h"

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <set>

namespace brevane::toolkit {

// When fields check themselves without validate() being called.
enum class AutovalidateMode { disabled, always, onUserInteraction, onUnfocus };

class FormFieldStateBase;

// Groups form fields: validate() checks them all, save() and reset() reach
// every one. With autovalidateMode the fields check themselves on each
// build (always) or once the user changed one of them (onUserInteraction).
class Form : public StatefulWidget {
public:
    struct Args {
        Key key{};
        AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
        std::function<void()> onChanged{};
        WidgetRef child{};
    };
    explicit Form(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Form>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    // The nearest form's state; null when there is none.
    static class FormState *maybeOf(BuildContext &context);

    const Args args;
};

class FormState : public StateOf<Form> {
public:
    WidgetRef build(BuildContext &context) override;
    // Checks every field and shows their errors; true when none has one.
    bool validate();
    // Like validate() but returns the fields that failed.
    std::vector<FormFieldStateBase *> validateGranularly();
    void save();
    void reset();

    void registerField(FormFieldStateBase *field) { m_fields.insert(field); }
    void unregisterField(FormFieldStateBase *field) { m_fields.erase(field); }
    // A field's value changed by the user.
    void fieldDidChange();
    AutovalidateMode autovalidateMode() const { return widget().args.autovalidateMode; }
    bool hasInteractedByUser() const { return m_interacted; }

private:
    std::set<FormFieldStateBase *> m_fields;
    int m_generation = 0;
    bool m_interacted = false;
};

// What a form sees of each field.
class FormFieldStateBase {
public:
    virtual ~FormFieldStateBase() = default;
    virtual bool validate() = 0;
    virtual void save() = 0;
    virtual void reset() = 0;
    virtual void rebuild() = 0;
    const std::optional<QString> &errorText() const { return m_errorText; }
    bool hasError() const { return m_errorText.has_value(); }

protected:
    std::optional<QString> m_errorText;
};

template<typename T>
class FormFieldState;

// One value in a form, with its validator: the builder shows the value and
// the error text the state holds.
template<typename T>
class FormField : public StatefulWidget {
public:
    struct Args {
        Key key{};
        std::function<WidgetRef(FormFieldState<T> &)> builder{};
        std::function<void(const T &)> onSaved{};
        // An error text for a bad value, nothing for a good one.
        std::function<std::optional<QString>(const T &)> validator{};
        T initialValue{};
        bool enabled = true;
        AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
        std::optional<QString> forceErrorText{};
        // Called after reset() put the initial value back.
        std::function<void(const T &)> onReset{};
    };
    explicit FormField(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<FormField>(std::move(a)); }
    std::unique_ptr<State> createState() const override { return std::make_unique<FormFieldState<T>>(); }

    const Args args;
};

template<typename T>
class FormFieldState : public StateOf<FormField<T>>, public FormFieldStateBase {
public:
    const T &value() const { return m_value; }
    bool isValid() const
    {
        const auto &a = this->widget().args;
        return !a.forceErrorText && !(a.validator && a.validator(m_value).has_value());
    }
    // The user changed the value: the form hears of it.
    void didChange(const T &value)
    {
        this->setState([&] {
            m_value = value;
            m_interacted = true;
        });
        if (m_form)
            m_form->fieldDidChange();
    }
    // Changes the value without counting as a user change.
    void setValue(const T &value) { m_value = value; }

    bool validate() override
    {
        this->setState([this] { runValidator(); });
        return !hasError();
    }
    void save() override
    {
        if (this->widget().args.onSaved)
            this->widget().args.onSaved(m_value);
    }
    void reset() override
    {
        this->setState([this] {
            m_value = this->widget().args.initialValue;
            m_interacted = false;
            m_errorText.reset();
        });
        if (this->widget().args.onReset)
            this->widget().args.onReset(m_value);
    }
    void rebuild() override { this->setState(); }
    // Called by the field's widget when it lost focus (onUnfocus mode).
    void didLoseFocus()
    {
        if (this->widget().args.autovalidateMode == AutovalidateMode::onUnfocus
            || (m_form && m_form->autovalidateMode() == AutovalidateMode::onUnfocus))
            validate();
    }

    void initState() override
    {
        m_value = this->widget().args.initialValue;
        m_errorText = this->widget().args.forceErrorText;
    }
    void deactivate() override
    {
        if (m_form)
            m_form->unregisterField(this);
        m_form = nullptr;
    }
    void dispose() override { deactivate(); }
    WidgetRef build(BuildContext &context) override
    {
        FormState *form = Form::maybeOf(context);
        if (form != m_form) {
            if (m_form)
                m_form->unregisterField(this);
            m_form = form;
        }
        if (m_form)
            m_form->registerField(this);
        const auto &a = this->widget().args;
        if (a.enabled) {
            const AutovalidateMode own = a.autovalidateMode;
            const bool formAlways = m_form && m_form->autovalidateMode() == AutovalidateMode::always;
            const bool formOnInteraction = m_form && m_form->autovalidateMode() == AutovalidateMode::onUserInteraction
                && m_form->hasInteractedByUser();
            if (own == AutovalidateMode::always || formAlways || formOnInteraction
                || (own == AutovalidateMode::onUserInteraction && m_interacted))
                runValidator();
        }
        if (a.forceErrorText)
            m_errorText = a.forceErrorText;
        return a.builder ? a.builder(*this) : WidgetRef();
    }

private:
    void runValidator()
    {
        const auto &a = this->widget().args;
        if (a.forceErrorText) {
            m_errorText = a.forceErrorText;
            return;
        }
        m_errorText = a.validator ? a.validator(m_value) : std::nullopt;
    }

    T m_value{};
    bool m_interacted = false;
    FormState *m_form = nullptr;
};

} // namespace brevane::toolkit
