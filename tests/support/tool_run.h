#pragma once
// Runs a command-line tool that a test reads results from (poppler's
// pdftotext, pdfinfo, ...) and returns what it printed. A tool that does not
// start, ends with a failure, or hangs past the deadline fails the case; a
// hanging one is killed first.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace qv_test {

inline constexpr int kToolDeadlineMs = 60'000;

inline QByteArray run_tool(const QString& program, const QStringList& arguments, int deadlineMs = kToolDeadlineMs)
{
    const std::string command = (program + ' ' + arguments.join(' ')).toStdString();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(deadlineMs)) {
        ADD_FAILURE() << program.toStdString() << " does not start (is it installed?)";
        return {};
    }
    if (!process.waitForFinished(deadlineMs)) {
        process.kill();
        process.waitForFinished(deadlineMs);
        ADD_FAILURE() << command << " has not finished within " << deadlineMs / 1000 << " s and was killed";
        return {};
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << command;
    EXPECT_EQ(process.exitCode(), 0) << command << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

} // namespace qv_test
