// Prints Qt's version on the first line, then, for each charset named on
// the command line, the code point that QTextCodec decodes each single byte
// 0..255 to (-1 when undefined).
// Helper of gen_language_models.py.
#include <QTextCodec>
#include <QtGlobal>
#include <cstdio>
int main(int argc, char **argv)
{
    std::printf("Qt %s\n", qVersion());
    for (int i = 1; i < argc; ++i) {
        QTextCodec *c = QTextCodec::codecForName(argv[i]);
        if (!c) {
            std::printf("%s MISSING\n", argv[i]);
            continue;
        }
        std::printf("%s", argv[i]);
        for (int b = 0; b < 256; ++b) {
            QTextCodec::ConverterState st(QTextCodec::ConvertInvalidToNull);
            char ch = char(b);
            QString s = c->toUnicode(&ch, 1, &st);
            int cp = (s.size() == 1 && st.invalidChars == 0) ? s.at(0).unicode() : -1;
            if (cp == 0xFFFD)
                cp = -1;
            std::printf(" %d", cp);
        }
        std::printf("\n");
    }
}
