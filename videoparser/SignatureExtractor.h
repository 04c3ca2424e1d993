#pragma once

#include "SigningInformation.h"

#include <QObject>

#include <memory>

namespace ISOBMFF
{
    class Parser;
}

namespace TavroParser
{
    // Finds the signature block (meta / ipro / sinf / schi / sibo and cert) of a parsed file.
    class SignatureExtractor : public QObject
    {
        Q_OBJECT

    public:
        // `fileName` names the parsed file in the lines that say which box is missing.
        explicit SignatureExtractor(std::shared_ptr<ISOBMFF::Parser> parser, QString fileName = {},
                                    QObject* parent = nullptr);
        ~SignatureExtractor() override;

        SigningInformation getSignature() const;

    private:
        std::shared_ptr<ISOBMFF::Parser> m_parser;
        QString m_fileName;
    };
}
