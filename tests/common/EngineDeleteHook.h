#pragma once

#include <QString>
#include <functional>

namespace bedrent::test {

// While it lives, each file the engine deletes (a journal when its commit is done, the
// super-journal at the commit point of a write to two files) is first shown to `before`, with
// the files as they are at that moment. Connections opened meanwhile must be closed before it ends.
class EngineDeleteHook
{
public:
    explicit EngineDeleteHook(std::function<void(const QString &path)> before);
    ~EngineDeleteHook();
    EngineDeleteHook(const EngineDeleteHook &) = delete;
    EngineDeleteHook &operator=(const EngineDeleteHook &) = delete;
};

} // namespace bedrent::test
