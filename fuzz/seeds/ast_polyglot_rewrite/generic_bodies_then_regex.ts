\
S\
./s\
ts\
import a from 'a';
async function g(): Promise<T> {}
/'/.test(s);
class K extends Array<number> {}
/'/.test(s);
const d = await r.json();
