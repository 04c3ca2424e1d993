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
        parser->RegisterBox("ipro", ISOBMFF::Parser::MakeFactory<ISOBMFF::IPRO>());
        parser->RegisterBox("sibo", ISOBMFF::Parser::MakeFactory<ISOBMFF::SIBO>());
        parser->RegisterBox("cert", ISOBMFF::Parser::MakeFactory<ISOBMFF::CERT>());
        parser->RegisterBox("prft", ISOBMFF::Parser::MakeFactory<ISOBMFF::PRFT>());
        parser->RegisterBox("suep", ISOBMFF::Parser::MakeFactory<ISOBMFF::SUEP>());
        parser->RegisterBox("uuid", ISOBMFF::Parser::MakeFactory<ISOBMFF::UUID>());
        parser->SetOptions(ISOBMFF::Parser::SkipMdatPayload);
        return parser;
    }
}
