// orvanta-beheer: creates new or demo administrations and users databases, and
// writes the business's own data into an administration.

#include <cstdio>

#include <QCoreApplication>
#include <QTextStream>

#include "tools/Beheer.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream uit(stdout);
    QTextStream fout(stderr);
    QTextStream in(stdin);
    return orv::beheer::voerUit(app.arguments().mid(1), uit, fout, in);
}
