#include "ParserSetup.h"

#include "CERT.h"
#include "IPRO.h"
#include "PRFT.h"
#include "SIBO.h"
#include "SUEP.h"
#include "UUID.h"

#include <isobmff/Parser.h>

namespace TavroParser
{
    std::shared_ptr<ISOBMFF::Parser> prepareISOParser()
    {
        auto parser = std::make_shared<ISOBMFF::Parser>();
        parser->RegisterContainerBox("stbl");
        parser->RegisterBox<ISOBMFF::IPRO>();
        parser->RegisterBox<ISOBMFF::SIBO>();
        parser->RegisterBox<ISOBMFF::CERT>();
        parser->RegisterBox<ISOBMFF::PRFT>();
        parser->RegisterBox<ISOBMFF::SUEP>();
        parser->RegisterBox<ISOBMFF::UUID>();
        // The reader reads no top-level box of a type it has no class for: a file of millions of
        // padding boxes costs it no memory.
        parser->SetOptions(ISOBMFF::Parser::SkipMdatPayload | ISOBMFF::Parser::SkipPlainTopLevelBoxes);
        return parser;
    }

    void parseOpenFile(ISOBMFF::Parser& parser, const OpenVideoFile& file)
    {
        parser.Parse(file.readerPath().toUtf8().toStdString());
    }
}
