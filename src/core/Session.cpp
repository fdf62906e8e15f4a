/*
 * Keeps the process-wide names in file-local strings behind static accessors. Each getter hands
 * out its own copy, so a string already fetched does not change when a setter runs later.
 */
#include "core/Session.h"

namespace bedrent {

namespace {
QString g_operator;
QString g_organisation;
QString g_inputMethod;
} // namespace

const QString Session::SuperUser = QStringLiteral("超级用户");

QString Session::currentOperator() { return g_operator; }
void Session::setCurrentOperator(const QString &name) { g_operator = name; }
QString Session::organisation() { return g_organisation; }
void Session::setOrganisation(const QString &name) { g_organisation = name; }

QString Session::inputMethod() { return g_inputMethod; }
void Session::setInputMethod(const QString &name) { g_inputMethod = name; }

} // namespace bedrent
