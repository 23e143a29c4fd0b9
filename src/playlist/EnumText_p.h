#pragma once
// Lookups shared by the enumeration holders: a fixed text table indexed by value.

#include "util/Oxa_JavaString.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>

namespace pelk::oxa::ui::playlist::detail {

// The table's text for the value; an empty text for any value outside the table.
template <std::size_t N>
const char* textAt(const char* const (&table)[N], int value)
{
    return value >= 0 && static_cast<std::size_t>(value) < N ? table[value] : "";
}

inline QString localized(const char* context, const char* text)
{
    return *text ? QCoreApplication::translate(context, text) : util::nonNullText();
}

inline QString iconFilename(const char* text)
{
    return QLatin1String(text) + QLatin1String(".png");
}

} // namespace pelk::oxa::ui::playlist::detail
