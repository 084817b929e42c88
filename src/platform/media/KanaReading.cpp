#include "KanaReading.h"

#include <QStringList>

#include <mecab.h>

namespace velkari {

std::unique_ptr<KanaReading> KanaReading::open()
{
    mecab_t* tagger = mecab_new2("");
    if (!tagger)
        return nullptr;
    return std::unique_ptr<KanaReading>(new KanaReading(tagger));
}

KanaReading::KanaReading(void* tagger) : tagger_(tagger) {}

KanaReading::~KanaReading()
{
    mecab_destroy(static_cast<mecab_t*>(tagger_));
}

QString KanaReading::read(const QString& text) const
{
    const QByteArray utf8 = text.toUtf8();
    const mecab_node_t* node = mecab_sparse_tonode2(static_cast<mecab_t*>(tagger_), utf8.constData(),
                                                    static_cast<size_t>(utf8.size()));
    QString reading;
    for (; node; node = node->next) {
        if (node->stat != MECAB_NOR_NODE && node->stat != MECAB_UNK_NODE)
            continue;
        const QString surface = QString::fromUtf8(node->surface, node->length);
        const QStringList features = QString::fromUtf8(node->feature).split(QLatin1Char(','));
        // The dictionary's pronunciation field reads "は" as "ワ"; fall back to the reading, then the surface.
        QString kana;
        if (features.size() > 8 && features.at(8) != QLatin1String("*"))
            kana = features.at(8);
        else if (features.size() > 7 && features.at(7) != QLatin1String("*"))
            kana = features.at(7);
        // Blanks between words are not nodes of their own; keep them as separators.
        if (node->rlength > node->length && !reading.isEmpty())
            reading += QLatin1Char(' ');
        reading += kana.isEmpty() ? surface : kana;
    }
    return reading;
}

} // namespace velkari
