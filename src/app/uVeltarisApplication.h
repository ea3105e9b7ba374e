#pragma once

#include <QApplication>

// Shows what a command failed with and lets the program go on; no exception crosses the
// event loop.
class TVeltarisApplication : public QApplication {
public:
    TVeltarisApplication(int &argc, char **argv);
    bool notify(QObject *aReceiver, QEvent *aEvent) override;
};
