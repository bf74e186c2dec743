// Drafts support replies with the OpenAI SDK.
import OpenAI from 'openai';

const client = new OpenAI({ apiKey: process.env.OPENAI_API_KEY });

export async function draftReply(ticket: string): Promise<string> {
  const completion = await client.chat.completions.create({
    model: 'gpt-4o-mini',
    messages: [
      { role: 'system', content: 'You answer billing questions briefly.' },
      { role: 'user', content: ticket },
    ],
  });
  return completion.choices[0]?.message?.content ?? '';
}
