#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "java/lang/String.h"

#include <QString>

namespace pelk::oxa::ui::util {

// The one conversion between framework strings and Qt strings. A null framework string reads as the
// empty QString; a QString becomes a framework string of the same UTF-16 characters (empty stays empty,
// never null).
OXA_UI_EXPORT QString toQString(const java::lang::String& text);
OXA_UI_EXPORT java::lang::String toJavaString(const QString& text);

} // namespace pelk::oxa::ui::util
