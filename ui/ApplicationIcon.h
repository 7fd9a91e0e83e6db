#pragma once

#include <QIcon>

// The program's icon in every size it is built in with.
QIcon ApplicationIcon();
