#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "support/dns_server.h"
#include "support/documents.h"
#include "support/run_command.h"
#include "support/site.h"

namespace korvex {
namespace {

using testing::HasSubstr;

using test::cli;
using test::lineSet;

TEST(ScanCommand, OutputFormats) {
  test::TestServer server;
  test::TreeSite site(server, 2, 2);
  const std::string base = "--url " + site.rootUrl() + " --depth 1 --threads 1 --quiet";

  const auto text = cli("scan " + base);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out, "root@site.test\np0@site.test\np1@site.test\n");

  const auto csv = cli("scan " + base + " --format csv");
  EXPECT_EQ(csv.out, "Sl.No,Email,URL\n\"1\",\"root@site.test\",\"" + site.rootUrl() +
                         "\"\n\"2\",\"p0@site.test\",\"" + server.url("/n-0.html") +
                         "\"\n\"3\",\"p1@site.test\",\"" + server.url("/n-1.html") + "\"\n");

  const auto json = nlohmann::json::parse(cli("scan " + base + " --format json").out);
  EXPECT_EQ(
      json["emails"][2],
      nlohmann::json({{"n", 3}, {"email", "p1@site.test"}, {"url", server.url("/n-1.html")}}));
  EXPECT_EQ(json["scanned"], nlohmann::json::array({site.rootUrl(), server.url("/n-0.html"),
                                                    server.url("/n-1.html")}));
  EXPECT_EQ(json["counters"].dump(), R"({"emails":3,"extracted":3,"outOfScope":0,"processed":3,)"
                                     R"("refused":0,"valid":3})");
  // JSON lines: a row per address as found, then the counters and how the scan ended. A byte
  // of a URL that is not UTF-8 is percent-encoded in every format.
  server.serve("/caf%e9", test::Reply::page("cafe@site.test"));  // as libcurl sends it
  const std::string cafe =
      " --quiet --no-journal --url \"$(printf '" + server.url("/caf\\351") + "')\"";
  const auto jsonl = cli("scan --format jsonl" + cafe);
  EXPECT_EQ(jsonl.out,
            "{\"n\":1,\"email\":\"cafe@site.test\",\"url\":\"" + server.url("/caf%E9") +
                "\"}\n{\"counters\":{\"extracted\":1,\"valid\":1,\"processed\":1,\"emails\":1,"
                "\"refused\":0,\"outOfScope\":0},\"refused\":[],\"end\":\"finished\"}\n");
  for (const char* format : {"csv", "json"})
    EXPECT_THAT(cli("scan --format " + std::string(format) + cafe).out,
                HasSubstr(server.url("/caf%E9")))
        << format;
}

// Rows go out as their addresses are found: a pipe reads the first before the last page came.
TEST(ScanCommand, RowsComeAsTheyAreFound) {
  test::TestServer server;
  test::TreeSite site(server, 1, 1);
  test::Reply slow = test::Reply::page("slow@site.test");
  slow.delay = std::chrono::milliseconds(2500);
  server.serve("/n-0.html", slow);
  const auto start = std::chrono::steady_clock::now();
  FILE* out = popen((std::string(KORVEX_CLI) + " scan --quiet --no-journal --threads 1 " +
                     "--format csv --url " + site.rootUrl())
                        .c_str(),
                    "r");
  char line[256] = {};
  ASSERT_TRUE(fgets(line, sizeof line, out) && fgets(line, sizeof line, out));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1200))
      << "flushed within a quarter second of being found";
  EXPECT_EQ(std::string(line), "\"1\",\"root@site.test\",\"" + site.rootUrl() + "\"\n");
  ASSERT_TRUE(fgets(line, sizeof line, out));
  EXPECT_EQ(std::string(line), "\"2\",\"slow@site.test\",\"" + server.url("/n-0.html") + "\"\n");
  EXPECT_EQ(pclose(out), 0);
}

TEST(ScanCommand, NeverReportsAFailureAsSuccess) {
  test::TestServer server;
  test::TreeSite site(server, 1, 1);
  server.serve("/empty", test::Reply::page(""));
  server.serve("/robots.txt", test::Reply::page("User-agent: *\nDisallow: /private\n"));
  server.serve("/mixed", test::Reply::page("<a href=/private.html><a href=http://127.0.0.1:1/>"));
  const auto dir = std::filesystem::temp_directory_path() / "korvex-cli-failures";
  std::filesystem::create_directories(dir);
  const std::string scan = "scan --quiet --threads 1 --url " + site.rootUrl();
  const struct {
    std::string args;
    int status;
    std::string err;
    std::string out = "";
  } cases[] = {
      {scan + " >/dev/full", 4, "cannot write standard output: No space left on device"},
      {scan + " --delimiter ' , ' --output " + (dir / "kept").string() + " >/dev/full", 4,
       "No space left"},
      {scan + " --output " + (dir / "no/such/dir.txt").string(), 4, "no/such/dir.txt",
       "root@site.test\np0@site.test\n"},
      {"page " + site.rootUrl() + " >/dev/full", 4, "No space left"},
      {"scan --quiet --ignore-robots --url http://127.0.0.1:1/", 1,
       "cannot open http://127.0.0.1:1/: Failed"},
      {"scan --quiet --url http://127.0.0.1:1/", 1,
       "cannot open http://127.0.0.1:1/: robots.txt could not be read: Failed"},
      {"scan --quiet --url " + server.url("/empty"), 0, ""},
      {"scan --quiet --url " + server.url("/missing"), 0,
       server.url("/missing") + " answered HTTP 404"},
      {"scan --quiet --url " + server.url("/mixed"), 0,
       "2 URLs were not read: robots.txt refuses 1 of them, and 1 are on sites whose robots.txt "
       "could not be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = cli(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_THAT(r.err, HasSubstr(c.err));
    EXPECT_EQ(r.out, c.out) << "what one output cannot take, the other still gets";
  }
  EXPECT_EQ(test::readFile(dir / "kept.txt"), "root@site.test,p0@site.test,")
      << "the file still got the addresses";
  std::filesystem::remove_all(dir);
  const auto version = cli("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "korvex-cli 1.5\n");
}

TEST(ScanCommand, PasswordsGoOnlyToTheirHost) {
  test::TestServer server;
  const std::string other = "http://localhost:" + std::to_string(server.port());
  server.serve("/", test::Reply::page("<a href=a.html>A</a> <a href=" + other +
                                      "/b.html>B</a> root@site.test"));
  server.serve("/a.html", test::Reply::page("a@site.test"));
  server.serve("/b.html", test::Reply::page("b@site.test"));
  const std::string url = "http://ann:secret@127.0.0.1:" + std::to_string(server.port()) + "/";
  const auto r = cli("scan --quiet --ignore-robots --threads 1 --format json --url " + url);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("secret"), std::string::npos) << r.out;
  EXPECT_THAT(r.out, HasSubstr("ann:***@127.0.0.1"));
  EXPECT_THAT(r.out, HasSubstr("b@site.test"));
  const std::string basic = "Basic YW5uOnNlY3JldA==";  // ann:secret
  EXPECT_EQ(server.lastHeader("/", "Authorization"), basic);
  EXPECT_EQ(server.lastHeader("/a.html", "Authorization"), basic) << "a relative link keeps them";
  EXPECT_EQ(server.lastHeader("/b.html", "Authorization"), "") << "another host never gets them";
  const auto failed = cli("scan --quiet --url http://ann:secret@127.0.0.1:1/");
  EXPECT_THAT(failed.err, HasSubstr("cannot open http://ann:***@127.0.0.1:1/"));
}

// One row per check: the checks themselves are the field checks' own tests.
TEST(ScanCommand, BadArguments) {
  // A list whose only URL lies past the 64 MiB a list may hold, and one of bytes that are no
  // text: neither is cut short silently, nor echoed raw.
  const auto dir = std::filesystem::temp_directory_path();
  std::ofstream(dir / "korvex-long.txt") << std::string(64u << 20, '#') << "\nhttp://x.test/\n";
  std::ofstream(dir / "korvex-binary.txt") << "\x1b[31m\x01\xff\nftp://bob:TOPSECRET@h/\n";
  struct Case {
    const char* args;
    const char* message;  // "" when only the status matters
  } cases[] = {
      {"scan", "--url, --keywords or --urls-from is required"},
      {"scan --urls-from /dev/null", "/dev/null holds no http or https URL"},
      {"scan --urls-from /tmp/korvex-long.txt", "holds more than 64 MiB, the most a list may"},
      {"scan --urls-from /tmp/korvex-binary.txt",
       "line 1: not an http or https URL: \\x1B[31m\\x01%FF"},
      {"scan --urls-from /tmp/korvex-binary.txt",
       "line 2: not an http or https URL: ftp://bob:***@h/"},
      {"scan --url x --resolve x.test:80:999.1.1.1", "--resolve needs HOST:PORT:ADDRESS"},
      {"scan --url x --dns-server ns.test", "--dns-server needs ADDRESS or ADDRESS:PORT"},
      {"scan --keywords x --engine ftp://x", ""},
      // The settings table's checks, with the flag in front of their message.
      {"scan --url x --depth 1.5", "--depth: Please select the search depth level."},
      {"scan --url x --user-agent \"$(printf 'x\\r\\nX-Injected: yes')\"", "control characters"},
      {"scan --url file:///etc/passwd", "Only http and https URLs can be scanned."},
      {"scan --url '   '",
       "Please enter the base URL or keyword by click on the Search Parameters tab.."},
      {"scan --url x --keywords y", ""},
      {"scan --url x --format xml", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = cli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr(c.message));
  }
}

// Start URLs from a list, and scopes, on host names that --resolve puts on loopback.
TEST(ScanCommand, ListsAndScopesOnHostsOfTheirOwn) {
  test::TestServer server;
  test::TreeSite site(server, 3, 2);
  const std::string port = std::to_string(server.port());
  std::string resolve = " --quiet --no-journal --ignore-robots --depth 1 --threads 1";
  for (const char* host : {"a.test", "b.test", "www.a.test"})
    resolve += std::string(" --resolve ") + host + ":" + port + ":127.0.0.1";
  const auto list = std::filesystem::temp_directory_path() / "korvex-start-list.txt";
  std::ofstream(list) << "# start here\n\nhttp://a.test:" << port << "/n-0.html\n"
                      << "mailto:ann@a.test\nhttp://b.test:" << port << "/n-1.html\n";
  const auto r = cli("scan --urls-from " + list.string() + resolve);
  std::filesystem::remove(list);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("p0@site.test\np1@site.test\n", 0), 0u) << "start URLs first, in order";
  EXPECT_EQ(lineSet(r.out),
            (std::set<std::string>{"p0@site.test", "p1@site.test", "p00@site.test", "p01@site.test",
                                   "p02@site.test", "p10@site.test", "p11@site.test",
                                   "p12@site.test", "root@site.test"}))
      << "the pages they link, on their own hosts";
  EXPECT_THAT(r.err, HasSubstr("line 4: not an http or https URL: mailto:ann@a.test"));
  EXPECT_EQ(server.lastHeader("/n-1.html", "Host"), "b.test:" + port);
  server.serve("/",
               test::Reply::page("root@site.test <a href=n-0.html> <a href=http://b.test:" + port +
                                 "/n-1.html> <a href=http://www.a.test:" + port + "/n-2.html>"));
  const std::tuple<const char*, std::set<std::string>, int> scopes[] = {
      {"any", {"root@site.test", "p0@site.test", "p1@site.test", "p2@site.test"}, 0},
      {"host", {"root@site.test", "p0@site.test"}, 2},
      {"domain", {"root@site.test", "p0@site.test", "p2@site.test"}, 1}};
  for (const auto& [scope, emails, outOfScope] : scopes) {
    SCOPED_TRACE(scope);
    const auto json = nlohmann::json::parse(
        cli("scan --format json --url http://a.test:" + port + "/ --scope " + scope + resolve).out);
    std::set<std::string> found;
    for (const auto& e : json["emails"]) found.insert(e["email"].get<std::string>());
    EXPECT_EQ(found, emails);
    EXPECT_EQ(json["counters"]["outOfScope"], outOfScope);
  }
  EXPECT_EQ(cli("scan --url x --scope nearby").status, 2);
}

TEST(ScanCommand, AMetasearchEngineThatAnswersJson) {
  test::TestServer engine;
  test::TestServer siteServer;
  test::TreeSite site(siteServer, 1, 1);
  const std::string page = "/search?q=blue+widgets%21&format=json&pageno=";
  engine.serve(page + "1", test::Reply::page(R"({"results":[{"url":")" + siteServer.url("/") +
                                             R"("},{"url":"mailto:x@y.z"},{"title":"no url"}]})"));
  engine.serve(page + "2", test::Reply::page(R"({"results":[{"url":")" +
                                             siteServer.url("/n-0.html") + R"("}]})"));
  engine.serve(page + "3", test::Reply::page(R"({"results":[]})"));
  const std::string scan =
      "scan --quiet --ignore-robots --threads 1 --depth 1 --keywords 'blue widgets!' "
      "--engine-json " +
      engine.url("/search");
  const auto r = cli(scan + "#results --no-journal");  // the query before the fragment
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "root@site.test\np0@site.test\n");
  EXPECT_EQ(engine.hits(page + "4"), 0) << "a page without results ends them";
  const std::pair<test::Reply, const char*> failures[] = {
      {test::Reply::page("<html>busy</html>"), "is not JSON (HTTP 200)"},
      {test::Reply::page(R"({"answers":[]})"), "has no results (HTTP 200)"},
      {test::Reply::page("{}", 403), "does not allow JSON (HTTP 403)"},
      {test::Reply::page("{}", 429), "asks to be asked less often (HTTP 429)"},
  };
  const std::string journal = (std::filesystem::temp_directory_path() / "kw.journal").string();
  for (const auto& [reply, message] : failures) {
    SCOPED_TRACE(message);
    engine.serve(page + "1", reply);
    std::filesystem::remove(journal);
    const auto failed = cli(scan + " --journal " + journal);
    EXPECT_EQ(failed.status, 1) << "no result page could be read";
    EXPECT_THAT(failed.err, HasSubstr("result page 1: the engine"));
    EXPECT_THAT(failed.err, HasSubstr(message));
    EXPECT_EQ(cli("export " + journal).status, 0);
    EXPECT_EQ(cli("resume --quiet " + journal).status, 1) << "not finished: the engine asked again";
  }
  std::filesystem::remove(journal);
}

TEST(ScanCommand, SitemapsListPagesNoLinkReaches) {
  test::TestServer server;
  test::TreeSite site(server, 1, 1);  // the root links only n-0
  for (int i = 1; i <= 3; ++i)
    server.serve("/only-" + std::to_string(i),
                 test::Reply::page("listed" + std::to_string(i) + "@site.test"));
  const auto loc = [&](const std::string& url) { return "<url><loc>" + url + "</loc></url>"; };
  server.serve("/robots.txt", test::Reply::page("User-agent: *\nDisallow: /only-3\n"
                                                "Sitemap: " +
                                                server.url("/maps/index") + "\n"));
  server.serve("/maps/index",
               test::Reply::page("<sitemapindex><sitemap><loc>" + server.url("/maps/a.xml") +
                                 "</loc></sitemap><sitemap><loc>" + server.url("/maps/b") +
                                 "</loc></sitemap></sitemapindex>"));
  server.serve("/maps/a.xml", test::Reply::page("<urlset>" + loc(server.url("/only-1")) +
                                                loc("http://elsewhere.test/x") + "</urlset>"));
  server.serve("/maps/b",
               test::Reply::page(test::gzipped("<urlset>" + loc(server.url("/only-2")) +
                                               loc(server.url("/only-3")) + "</urlset>")));
  const std::string scan =
      "scan --quiet --no-journal --threads 1 --depth 1 --url " + site.rootUrl();
  const struct {
    const char* flags;
    const char* out;
  } cases[] = {
      {"", "root@site.test\np0@site.test\n"},
      {" --sitemaps", "root@site.test\nlisted1@site.test\nlisted2@site.test\np0@site.test\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    const auto r = cli(scan + c.flags);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << "listed pages join level 2, ahead of its links, under robots.txt";
  }
  EXPECT_EQ(server.hits("/sitemap.xml"), 0) << "robots.txt named the sitemaps";
  server.serve("/robots.txt", test::Reply::page("User-agent: *\nDisallow:\n"));
  server.serve("/sitemap.xml",
               test::Reply::page("<urlset>" + loc(server.url("/only-3")) + "</urlset>"));
  EXPECT_EQ(cli(scan + " --sitemaps").out, "root@site.test\nlisted3@site.test\np0@site.test\n")
      << "else /sitemap.xml";
}

// A signal, or a reader that goes away, stops the scan as the first Ctrl-C does: what was found
// is printed and written, and the journal resumes the rest.
TEST(ScanCommand, SignalsAndAClosedPipeKeepTheResults) {
  test::TestServer server;
  test::TreeSite site(server, 3, 4, std::chrono::milliseconds(50));
  const auto dir = std::filesystem::temp_directory_path() / "korvex-signals";
  std::filesystem::create_directories(dir);
  const std::pair<const char*, int> rows[] = {{"& pid=$!; sleep 1; kill -INT $pid; wait $pid", 0},
                                              {"& pid=$!; sleep 1; kill -TERM $pid; wait $pid", 0},
                                              {"& pid=$!; sleep 1; kill -HUP $pid; wait $pid", 0},
                                              {"| head -1; exit ${PIPESTATUS[0]}", 4}};
  for (const auto& [how, status] : rows) {
    SCOPED_TRACE(how);
    const std::string journal = (dir / "scan.journal").string(), file = (dir / "out.txt").string();
    std::filesystem::remove(journal);
    const auto r = test::runCommand("bash -c '" + std::string(KORVEX_CLI) + " scan --quiet --url " +
                                    site.rootUrl() + " --threads 2 --depth 4 --delimiter , " +
                                    "--journal " + journal + " --output " + file + " " + how + "'");
    EXPECT_EQ(r.status, status) << r.err;
    EXPECT_EQ(r.out.rfind("root@site.test\n", 0), 0u) << r.out;
    EXPECT_LT(lineSet(r.out).size(), site.pagesWithin(4));
    EXPECT_EQ(test::readFile(file).find("root@site.test,"), 0u) << "--output still written whole";
    const auto resumed = cli("resume --quiet " + journal);
    EXPECT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(lineSet(resumed.out), site.emailsWithin(4)) << "the journal was left resumable";
  }
  std::filesystem::remove_all(dir);
}

// Every flag of every command's --help completes, in both shells.
TEST(ScanCommand, EveryFlagOfHelpCompletes) {
  const std::string bash = test::readFile(KORVEX_COMPLETIONS "/korvex-cli");
  const std::string zsh = test::readFile(KORVEX_COMPLETIONS "/_korvex-cli");
  for (const char* command : {"page", "scan", "resume", "export", "journals"}) {
    const std::string help = cli(std::string(command) + " --help").out;
    for (size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
      const size_t end = help.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2);
      const std::string flag = help.substr(at, end - at);
      if (flag.size() < 3) continue;
      SCOPED_TRACE(std::string(command) + " " + flag);
      EXPECT_THAT(bash, HasSubstr(" " + flag));
      EXPECT_THAT(zsh, HasSubstr(flag + "["));
    }
  }
}

// Every address's domain asked of a DNS server of the test's own: each kind of answer reaches
// every output and the journal, and without the check no query goes out.
TEST(ScanCommand, DomainsCheckedInDns) {
  using test::DnsReply;
  const std::vector<std::tuple<std::string, DnsReply, std::string>> domains = {
      {"mx.test", DnsReply::Mx, "mail"},
      {"null.test", DnsReply::NullMx, "no mail"},
      {"a.test", DnsReply::AOnly, "host only"},
      {"aaaa.test", DnsReply::AaaaOnly, "host only"},
      {"gone.test", DnsReply::NxDomain, "no such domain"},
      {"broken.test", DnsReply::ServFail, "unknown: SERVFAIL"},
      {"silent.test", DnsReply::Silent, "unknown: timeout"},
      {"garbage.test", DnsReply::Garbage, "unknown: timeout"},
      {"cut.test", DnsReply::Truncated, "unknown: malformed answer"},
      {"under_score.test", DnsReply::Mx, "unknown: not a domain name"},
  };
  std::map<std::string, DnsReply> table;
  std::string page;
  for (const auto& [domain, reply, answer] : domains) {
    table[domain] = reply;
    page += " info@" + domain + " sales@" + domain;
  }
  test::DnsServer dns(table);
  test::TestServer server;
  server.serve("/", test::Reply::page(page));
  const std::string journal = (std::filesystem::temp_directory_path() /
                               ("korvex-dns-" + std::to_string(getpid()) + ".journal"))
                                  .string();
  std::filesystem::remove(journal);
  const std::string scan = "scan --url " + server.url("/") + " --depth 1 --dns-server " +
                           dns.address() + " --journal " + journal;

  EXPECT_EQ(cli(scan + " --quiet --format csv --no-journal").out.find("DNS"), std::string::npos);
  EXPECT_EQ(dns.queries(), 0) << "no query without the check";

  const auto jsonl = cli(scan + " --check-domains --format jsonl");
  ASSERT_EQ(jsonl.status, 0) << jsonl.err;
  std::map<std::string, std::string> answers;
  for (const std::string& line : lineSet(jsonl.out)) {
    const auto row = nlohmann::json::parse(line);
    if (row.contains("email")) answers[row["email"]] = row["dns"];
  }
  for (const auto& [domain, reply, answer] : domains)
    for (const char* user : {"info@", "sales@"})
      EXPECT_EQ(answers[user + domain], answer) << user << domain;
  EXPECT_THAT(jsonl.err,
              HasSubstr("addresses by their domains' answers: 2 mail, 2 no mail, 4 host only, "
                        "2 no such domain, 10 unknown"));
  const int asked = dns.queries();
  const auto csv = cli("export " + journal + " --format csv");
  std::filesystem::remove(journal);
  EXPECT_EQ(dns.queries(), asked) << "the journal kept the answers";
  EXPECT_THAT(csv.out, HasSubstr("Sl.No,Email,URL,DNS\n"));
  EXPECT_THAT(csv.out, HasSubstr("\"info@null.test\",\"" + server.url("/") + "\",\"no mail\""));
}

// A site that links documents: with --documents every address of them is found; without, no
// PDF is requested.
TEST(ScanCommand, DocumentsOnlyWhenAsked) {
  test::TestServer server;
  server.serve("/", test::Reply::page("<a href=a.pdf>A</a> <a href=b.docx>B</a> home@site.test "
                                      "<a href=c.xls>C</a>"));
  auto document = [](std::string body) {
    test::Reply r = test::Reply::page(std::move(body));
    r.contentType = "application/octet-stream";
    return r;
  };
  server.serve("/a.pdf", document(test::makePdf({{"pdf@site.test", {"mailto:link@site.test"}}})));
  server.serve("/b.docx", document(test::makeDocx("docx@site.test", "", "", "x")));
  const std::string scan = "scan --quiet --no-journal --depth 1 --url " + server.url("/");
  EXPECT_EQ(lineSet(cli(scan + " --documents").out),
            (std::set<std::string>{"home@site.test", "pdf@site.test", "link@site.test",
                                   "docx@site.test"}));
  EXPECT_EQ(cli(scan).out, "home@site.test\n");
  EXPECT_EQ(server.hits("/a.pdf"), 1) << "only the scan with --documents asked for it";
  EXPECT_EQ(server.hits("/c.xls"), 1) << "a format before 2007: omitted with --documents only";
}

}  // namespace
}  // namespace korvex
