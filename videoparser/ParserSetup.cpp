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
    namespace
    {
        template <typename T>
        ISOBMFF::Parser::BoxFactory factory()
        {
            return [] { return std::make_shared<T>(); };
        }
    }

    std::shared_ptr<ISOBMFF::Parser> prepareISOParser()
    {
        auto parser = std::make_shared<ISOBMFF::Parser>();
        parser->RegisterContainerBox("stbl");
        parser->RegisterBox("ipro", factory<ISOBMFF::IPRO>());
        parser->RegisterBox("sibo", factory<ISOBMFF::SIBO>());
        parser->RegisterBox("cert", factory<ISOBMFF::CERT>());
        parser->RegisterBox("prft", factory<ISOBMFF::PRFT>());
        parser->RegisterBox("suep", factory<ISOBMFF::SUEP>());
        parser->RegisterBox("uuid", factory<ISOBMFF::UUID>());
        parser->SetOptions(ISOBMFF::Parser::SkipMdatPayload);
        return parser;
    }
}
