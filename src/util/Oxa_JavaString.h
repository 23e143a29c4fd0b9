#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "com/pelk/automation/news/framework/AutomationID.h"
#include "java/lang/String.h"

#include <QString>

namespace pelk::oxa::ui::util {

/// \name Framework strings and Qt strings
/// The one conversion between the two, usable on any thread.
///@{

/// A null framework string reads as a null QString (which is also empty: isEmpty() holds, isNull() tells
/// the two apart); a QString becomes a framework string of the same UTF-16 characters (empty stays empty,
/// never null).
OXA_UI_EXPORT QString toQString(const java::lang::String& text);
OXA_UI_EXPORT java::lang::String toJavaString(const QString& text);
///@}
/// For framework operations that read "no value" as null: an empty QString becomes the null framework
/// string, any other text as toJavaString gives it.
OXA_UI_EXPORT java::lang::String toJavaStringOrNull(const QString& text);

///@{

/// Text, never null: the framework string's characters, or the text form (toString) of any other
/// framework object, and for a null handle the empty QString that is not null. Without an argument, that
/// empty text itself. Records and cached texts use it, because a data stream writes a null QString
/// differently from an empty one.
OXA_UI_EXPORT QString nonNullText();
OXA_UI_EXPORT QString nonNullText(const java::lang::String& text);
OXA_UI_EXPORT QString nonNullText(const java::lang::Object& value);
///@}

/// A framework identifier's text form (its toString), never null: the empty text for a null identifier.
OXA_UI_EXPORT QString identifierText(const com::pelk::automation::news::framework::AutomationID& id);

} // namespace pelk::oxa::ui::util
