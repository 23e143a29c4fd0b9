// A module written against the installed headers only.
#include <message/Oxa_AlertQueue.h>
#include <message/Oxa_Alerter.h>
#include <pelk_oxa_ui_infrastructure_version.h>
#include <util/Oxa_JavaString.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

static_assert(PELK_OXA_UI_INFRASTRUCTURE_VERSION_MAJOR == OXA_PACKAGE_VERSION_MAJOR
                  && PELK_OXA_UI_INFRASTRUCTURE_VERSION_MINOR == OXA_PACKAGE_VERSION_MINOR
                  && PELK_OXA_UI_INFRASTRUCTURE_VERSION_PATCH == OXA_PACKAGE_VERSION_PATCH,
              "the version header disagrees with the package version file");
static_assert(PELK_OXA_UI_INFRASTRUCTURE_VERSION
                  == PELK_OXA_UI_INFRASTRUCTURE_VERSION_CHECK(OXA_PACKAGE_VERSION_MAJOR, OXA_PACKAGE_VERSION_MINOR,
                                                              OXA_PACKAGE_VERSION_PATCH),
              "the version number is not the checked version");
// The check orders versions part by part, the minor version above any patch.
static_assert(PELK_OXA_UI_INFRASTRUCTURE_VERSION_CHECK(1, 2, 0) > PELK_OXA_UI_INFRASTRUCTURE_VERSION_CHECK(1, 1, 255)
                  && PELK_OXA_UI_INFRASTRUCTURE_VERSION_CHECK(2, 0, 0)
                         > PELK_OXA_UI_INFRASTRUCTURE_VERSION_CHECK(1, 255, 255),
              "the version check does not order versions");

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (std::strcmp(PELK_OXA_UI_INFRASTRUCTURE_VERSION_STRING, OXA_PACKAGE_VERSION) != 0) {
        std::fprintf(stderr, "version header says %s, the package %s\n", PELK_OXA_UI_INFRASTRUCTURE_VERSION_STRING,
                     OXA_PACKAGE_VERSION);
        return 1;
    }
    using namespace pelk::oxa::ui;
    message::Oxa_Alerter alerter(QStringLiteral("consumer::module"));
    alerter.information(QStringLiteral("hello"), QStringLiteral("from a module"), QString(), java::lang::Throwable(),
                        message::Oxa_Alert::INFORMATION);
    QCoreApplication::processEvents();
    const auto& queue = message::Oxa_AlertQueue::getInstance();
    if (queue.size() != 1 || queue.getAlertByIndex(0).getTitle() != QLatin1String("hello")
        || util::toQString(util::toJavaString(QStringLiteral("x"))) != QLatin1String("x")) {
        std::fprintf(stderr, "installed library misbehaves\n");
        return 1;
    }
    return 0;
}
