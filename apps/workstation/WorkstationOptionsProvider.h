#pragma once

#include "base/options/Oxa_ColumnHelper.h"
#include "base/options/Oxa_PracticalOptionsProvider.h"

// The main window's own options: the alert list's columns, the splitter positions, the window's
// geometry and dock layout, and which side panels are open.
class WorkstationOptionsProvider : public pelk::oxa::ui::base::options::Oxa_PracticalOptionsProvider
{
    Q_OBJECT

public:
    static WorkstationOptionsProvider& instance();
    static pelk::oxa::ui::base::options::Oxa_AbstractOptionsProvider* create();

    QString providerName() override;
    void restoreDefaults() override;

    pelk::oxa::ui::base::options::Oxa_ColumnHelper alertColumns;

private:
    WorkstationOptionsProvider();
};
