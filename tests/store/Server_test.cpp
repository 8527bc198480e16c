// The server store: which addresses name a server, what its messages show of them, and what a
// server database refuses or survives that a file has no counterpart for.
#include "StoreFixture.h"

#include "contracts/KELO_N_PreVendas.h"
#include "contracts/Registry.h"
#include "store/Admin.h"
#include "store/Passwords.h"
#include "store/Sqlite.h"
#include "store/Store.h"

#include <cstdlib>
#include <fstream>
#include <set>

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

// The tool and the components on databases of the test cluster.
using ServerStore = ServerTest;

TEST_F(ServerStore, CreateMakesTheSchemaInAnEmptyDatabaseOnlyAndTheToolWorksOnIt)
{
    std::string address = NewStoreAddress("");
    std::string output;
    EXPECT_EQ(Tool("create " + address, &output), 0) << output;
    EXPECT_EQ(Tool("create " + address, &output), 1) << output;
    EXPECT_NE(output.find("já existe"), std::string::npos) << output;
    EXPECT_EQ(Tool("check " + address, &output), 0) << output;

    // Someone else's tables: refused, and left alone.
    std::string other = NewStoreAddress("");
    store::Connection::ToServer(other, 1000)->Execute("CREATE TABLE Contas (Id INTEGER)");
    EXPECT_EQ(Tool("demo " + other, &output), 1) << output;
    EXPECT_EQ(Tool("check " + other, &output), 1) << output;
    EXPECT_NE(output.find("não contém um armazenamento"), std::string::npos) << output;

    std::string demo = NewStoreAddress("");
    EXPECT_EQ(Tool("demo " + demo, &output), 0) << output;
    EXPECT_EQ(output.find("kelo@"), std::string::npos) << "the address's user is shown: " << output;
    std::ofstream(m_dir / "c.csv") << "CodigoDoCliente;ApelidoOuNomeFantasia\n40;Zé Ninguém\n";
    EXPECT_EQ(Tool("import " + demo + " clientes " + (m_dir / "c.csv").string(), &output), 0)
        << output;
    EXPECT_EQ(Tool("export " + demo + " clientes", &output), 0) << output;
    EXPECT_NE(output.find("\n40;Zé Ninguém;"), std::string::npos) << output;
    EXPECT_EQ(Tool("check " + demo, &output), 0) << output;
}

TEST_F(ServerStore, ADatabaseOfANewerSchemaIsRefusedUnaltered)
{
    store::Connection::ToServer(m_path, 1000)->Execute("UPDATE Armazenamento SET Versao = 99");
    store::RegisterComponents(std::make_shared<store::Database>(m_path));
    auto item = Product();
    EXPECT_EQ(item->Incluir(), 1);
    EXPECT_EQ(item->NumeroDoErro, store::kErrNewerVersion);
    EXPECT_NE(item->DescricaoDoErro.find("versão 99"), std::string::npos) << item->DescricaoDoErro;
    store::Database database(m_path);
    EXPECT_THROW(database.Conn(), store::StoreError);
}

// Its own cluster: the shared one serves other tests meanwhile.
TEST_F(ServerStore, AServerRestartedMidStreamFailsTheCallsMeanwhileAndServesAgainUnrestarted)
{
    std::string whyNot;
    std::unique_ptr<TestServer> own = TestServer::Private(whyNot);
    ASSERT_NE(own, nullptr) << whyNot;
    auto database = std::make_shared<store::Database>(own->NewDemoDatabase());
    store::RegisterComponents(database);
    std::vector<int32_t> acknowledged;
    const auto add = [&] {
        auto item = Product(1);
        int32_t status = item->Incluir();
        if (status == 0) {
            acknowledged.push_back(item->NumeroDeLancamentoGerado);
        }
        return std::make_pair(status, item->DescricaoDoErro);
    };
    for (int k = 0; k < 20; ++k) {
        ASSERT_EQ(add().first, 0);
    }
    own->Stop();
    for (int k = 0; k < 3; ++k) {
        auto [status, description] = add();
        EXPECT_EQ(status, 1);
        EXPECT_NE(description.find("servidor"), std::string::npos) << description;
        EXPECT_EQ(description.find("kelo@"), std::string::npos) << description;
        if (k == 0) {
            std::cout << "[ figures  ] while stopped: " << description << '\n';
        }
    }
    ASSERT_TRUE(own->Start());
    for (int k = 0; k < 20; ++k) {
        auto [status, description] = add();
        ASSERT_EQ(status, 0) << description;
    }
    std::set<int64_t> stored;
    store::Statement statement = database->Conn().Prepare(
        "SELECT NumeroDeLancamento FROM ProdutosReservados WHERE CodigoInternoDoProduto = 1003");
    while (statement.Step()) {
        stored.insert(statement.Int(0));
    }
    for (int32_t number : acknowledged) {
        EXPECT_TRUE(stored.contains(number)) << number;
    }
    EXPECT_EQ(acknowledged.size(), 40u);
    EXPECT_EQ(store::Check(*database), std::vector<std::string>{});
    contracts::Clear();
}

} // namespace
} // namespace storetest
