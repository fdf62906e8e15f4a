#pragma once

#include "ui/Forms.h"

#include <functional>

class QDialog;

namespace bedrent {

// Shows a window modally (application-modal, without a nested event loop: the desk stays blocked
// while it is up) and runs `then` once, with the window's result, after it has finished.
void showModal(QDialog &window, std::function<void(int result)> then = {});

// The window T, prepared as it opens (its `prepare()`) and shown modally.
template <class T>
void openPrepared()
{
    T &w = form<T>();
    w.prepare();
    showModal(w);
}

} // namespace bedrent
