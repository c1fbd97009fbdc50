// orvanta-beheer: creates new or demo administrations and users databases, and
// writes the business's own data into an administration.

#include <cstdio>
#include <exception>

#include <QByteArrayList>
#include <QCoreApplication>
#include <QTextStream>

#include "tools/Beheer.h"

int main(int argc, char *argv[])
{
    // Nothing may end the tool with an exception: whatever escapes is told
    // in Dutch and the run ends as refused.
    try {
        QCoreApplication app(argc, argv);
        QTextStream uit(stdout);
        QTextStream fout(stderr);
        QTextStream in(stdin);
        // The arguments as bytes: a value that is no UTF-8 is refused, not
        // converted.
        QByteArrayList argumenten;
        for (int i = 1; i < argc; ++i)
            argumenten << QByteArray(argv[i]);
        return orv::beheer::voerUit(argumenten, uit, fout, in);
    } catch (const std::exception &fout) {
        std::fprintf(stderr, "orvanta-beheer is afgebroken door een onverwachte fout: %s\n", fout.what());
    } catch (...) {
        std::fputs("orvanta-beheer is afgebroken door een onverwachte fout\n", stderr);
    }
    return 1;
}
