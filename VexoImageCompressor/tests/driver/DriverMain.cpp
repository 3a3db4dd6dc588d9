// marlo_app_driver --scenario FILE [--screenshots DIR] [program options...]
//
// The program as main.cpp builds it, with the driving initializer in place of
// the product's own (see Driver.h for the scenario's steps).

#include <cstdio>
#include <cstring>
#include <vector>

#include <boost/asio/thread_pool.hpp>

#include <marlo/ExceptionCapturingExecutor.h>
#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpRequestsPool.h>

#include "Driver.h"

int main(int argc, char** argv)
{
    QString scenario;
    QString screenshots;
    // Starts with the program's own name; the driver's two options and their values are taken out,
    // and every other argument is passed on to the program unchanged.
    std::vector<char*> programArguments{argv[0]};
    for (int i = 1; i < argc; ++i) {
        // An option given last, with no value after it, is not taken as the driver's and is passed
        // on to the program.
        if (std::strcmp(argv[i], "--scenario") == 0 && i + 1 < argc)
            scenario = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--screenshots") == 0 && i + 1 < argc)
            screenshots = QString::fromLocal8Bit(argv[++i]);
        else
            programArguments.push_back(argv[i]);
    }
    // This message stands unless readScenario replaces it with its own for a line it cannot read.
    QString error = QStringLiteral("no --scenario given");
    std::vector<VexoImageCompressor::Drive::Step> steps;
    if (!scenario.isEmpty())
        steps = VexoImageCompressor::Drive::readScenario(scenario, &error);
    // No steps ends the run with 2 before anything starts; a step that cannot be played ends it
    // with 3.
    if (steps.empty()) {
        std::fprintf(stderr, "driver: %s\n", qPrintable(error));
        return 2;
    }
    // The array ends in a null pointer that the count leaves out: "driver --scenario s.txt -v"
    // gives {argv[0], "-v", nullptr} and programArgc 2.
    programArguments.push_back(nullptr);
    int programArgc = static_cast<int>(programArguments.size()) - 1;

    const AppUtils::ApplicationDesc desc = VexoImageCompressor::AppInitializer::applicationDesc();
    boost::asio::thread_pool httpThread(1);
    int result = 1;
    {
        marlo::http::HttpApplicationContext context(
            marlo::ExceptionCapturingExecutor<boost::asio::thread_pool::executor_type>(httpThread.get_executor()));
        auto pool = marlo::http::HttpRequestsPool::create(context, 20);
        VexoImageCompressor::Drive::Initializer initializer(std::move(steps), screenshots,
                                                            QStringLiteral("qrc:/qml/Main.qml"), desc, context, pool);
        // Drops this function's own reference to the pool before the program runs.
        pool.reset();
        result = AppUtils::runReportingFailure(initializer, programArgc, programArguments.data());
    }
    // Waits until the work left on the single HTTP thread is finished before main returns the
    // program's result.
    httpThread.join();
    return result;
}
