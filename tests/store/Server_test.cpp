// The server store: which addresses name a server, what its messages show of them, and what a
// server database refuses or survives that a file has no counterpart for.
#include "StoreFixture.h"

#include "contracts/KELO_N_PreVendas.h"
#include "contracts/Registry.h"
#include "store/Sqlite.h"

namespace storetest {
namespace {

TEST(ServerAddress, SchemesAndKeyValueStringsNameAServerAndTheirSecretsAreNeverShown)
{
    struct Case {
        const char* address;
        bool server;
        const char* shown;
    };
    const Case cases[] = {
        {"/var/lib/kelo/loja.kelo", false, "/var/lib/kelo/loja.kelo"},
        {"loja=1.kelo", false, "loja=1.kelo"},
        {"postgresql://caixa:segredo@db.loja.local:5433/loja", true,
         "postgresql://db.loja.local:5433/loja"},
        {"postgres://caixa@db/loja?password=segredo", true, "postgresql://db/loja"},
        {"host=10.0.0.5 dbname=loja user=caixa password=segredo", true,
         "postgresql://10.0.0.5/loja"},
        {"dbname=loja", true, "postgresql://localhost/loja"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store::IsServerAddress(c.address), c.server) << c.address;
        EXPECT_EQ(store::ShownAddress(c.address), c.shown) << c.address;
    }
}

TEST(ServerAddress, AFailedConnectionNamesHostAndDatabaseOnly)
{
    // A port nothing listens on: the connection is refused at once.
    store::Database database("postgresql://caixa:segredo@127.0.0.1:1/loja");
    try {
        database.Conn();
        FAIL() << "connected to nothing";
    } catch (const store::StoreError& error) {
        std::string text = error.what();
        EXPECT_EQ(error.Number(), store::kErrCannotOpen);
        EXPECT_NE(text.find("postgresql://127.0.0.1:1/loja"), std::string::npos) << text;
        EXPECT_EQ(text.find("segredo"), std::string::npos) << text;
        EXPECT_EQ(text.find("caixa"), std::string::npos) << text;
    }
}

} // namespace
} // namespace storetest
