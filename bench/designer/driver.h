#ifndef BENCH_DESIGNER_DRIVER_H_
#define BENCH_DESIGNER_DRIVER_H_

#include <QStringList>

// RunDriver()
//
// Spawns the child probes of this same program, interleaving the variants,
// and prints the figures with their baselines and the ratios. `arguments`
// are the driver's own options (see main.cpp).
int RunDriver(const QString &program, const QStringList &arguments);

#endif  // BENCH_DESIGNER_DRIVER_H_
