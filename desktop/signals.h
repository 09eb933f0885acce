#pragma once

class QWidget;

// A terminate signal (SIGTERM, SIGINT, SIGHUP) or the end of the desktop
// session closes Window as its close box does, so nothing is lost.
void CloseOnTermination(QWidget& Window);
