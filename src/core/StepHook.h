#pragma once

#include <functional>
#include <utility>

namespace bedrent {

// Tests: called after each write step of an action, inside its transaction; a throw from it
// undoes everything the action wrote.
template <class Step>
class StepHook
{
public:
    void set(std::function<void(Step)> hook) { m_hook = std::move(hook); }
    void operator()(Step step) const
    {
        if (m_hook)
            m_hook(step);
    }

private:
    std::function<void(Step)> m_hook;
};

} // namespace bedrent
