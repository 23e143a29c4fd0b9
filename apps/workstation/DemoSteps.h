#pragma once

#include <QString>

#include <functional>
#include <vector>

class WorkstationWindow;

// The scripted steps --demo runs after start-up, for looking at the program headless. This table is
// the one list of them: the command line's check, its help text and the steps' actions come from it.
struct DemoStep
{
    QString name;
    QString help; // what the step does, for --help
    std::function<void(WorkstationWindow&)> run;
};

const std::vector<DemoStep>& demoSteps();
// The step of that name; null when there is none.
const DemoStep* findDemoStep(const QString& name);
// "name (help), name (help), ...", in the table's order.
QString demoStepsHelp();
